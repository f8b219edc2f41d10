/*
 * Keeps the settings of the two serial ports. It builds the settings text from the dialog's fields
 * and splits it back, checks it against the serial driver, stores port number and text in the
 * tables Interface and SecondInterface, applies a stored row to MSComm1 or MSComm2, and tests
 * whether a port opens. Saving goes through speichere, which refuses before it touches port or
 * table. The parity word and its letter are translated both ways through kParitaeten, so
 * fnc_SettingsZerlegen gives back the word that fnc_SettingsText took.
 */
#include "devices/schnittstelle.h"
#include "texts/meldungen_devices.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/errorreport.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/serial.h"
#include "kernel/state.h"
#include <cmath>

namespace {
// Pairs each parity word of the lists with its letter in the settings text; both lookups search in
// table order and compare exactly, case included.
struct Paritaet {
    const char* wort;
    const char* buchstabe;
};
const Paritaet kParitaeten[] = {
    {"Gerade", "E"}, {"Ungerade", "O"}, {"Keine", "N"}, {"Markierung", "M"}, {"Leerzeichen", "S"},
};

Datenbank& db()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    return *gDatenbank;
}

// Reads the port box as a number and rounds it, so " 3.4 " gives 3; text that is no number raises
// a type-mismatch AppError.
int portNummer(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
    return fnc_IntBegrenzt(std::round(v));
}

void meldeNichtAnwendbar(const QString& grund)
{
    fnc_Meldung(MeldungGeräte::EinstellungNichtAnwendbar, grund);
}

// The checks come before any change: settings the driver refuses stop with a message; then, for
// port 1 only, a changed number while gMotorEin is nonzero stops too.
Speichern speichere(CommPort& port, const QString& tabelle, bool portEins, const QString& portNr,
                    const QString& baud, const QString& datenbits, const QString& paritätWort,
                    const QString& stoppbits)
{
    const QString text = fnc_SettingsText(baud, datenbits, paritätWort, stoppbits);
    QString grund;
    if (!fnc_SettingsAnwendbar(text, &grund)) {
        meldeNichtAnwendbar(grund);
        return Speichern::NichtAnwendbar;
    }
    const int nummer = portNummer(portNr);
    if (portEins && gMotorEin != 0 && nummer != port.CommPort_()) {
        fnc_Meldung(MeldungGeräte::MotorLäuftPortFest);
        return Speichern::MotorLäuft;
    }
    if (nummer != port.CommPort_()) {
        if (port.PortOpen())
            port.setPortOpen(false);
        port.setCommPort(nummer);
    }
    // Both columns are written in one transaction; the UPDATEs have no WHERE, so every row of the
    // table gets the values.
    Transaktion t(db());
    db().execute(QStringLiteral("UPDATE \"%1\" SET PortNr = ?1").arg(tabelle), {nummer});
    db().execute(QStringLiteral("UPDATE \"%1\" SET Parameter = ?1").arg(tabelle), {text});
    t.commit();
    return Speichern::Gespeichert;
}

// Opening and closing without error sets flag to kWahr. On AppError the error goes to gFehlerText
// and gFehlerNr, and the port is closed with any second error dropped. An invalid port then sets
// kFalsch with no message. Refused settings set kFalsch and are reported under code. Any other
// error is reported and leaves flag as it was.
void teste(CommPort& port, int& flag, const QString& code)
{
    try {
        if (!port.PortOpen())
            port.setPortOpen(true);
        port.setPortOpen(false);
        flag = kWahr;
    } catch (const AppError& e) {
        gFehlerText = e.beschreibung();
        gFehlerNr = e.nummer();
        try {
            port.setPortOpen(false);
        } catch (const AppError&) {
        }
        if (e.nummer() == fehler::kUngueltigerPort) {
            flag = kFalsch;
            return;
        }
        // Settings the driver refuses: the port cannot be used either.
        if (e.nummer() == fehler::kBaudNichtUnterstuetzt || e.nummer() == fehler::kBytegroesseUngueltig ||
            e.nummer() == fehler::kCommStateFehler)
            flag = kFalsch;
        fnc_Fehlermeldung(code, e);
    }
}
}  // namespace

QStringList fnc_BaudListe()
{
    return {"75",   "110",  "134",  "150",  "300",   "600",   "1200",  "1800",  "2400",
            "4800", "7200", "9600", "14400", "19200", "38400", "57600", "115200"};
}

QStringList fnc_DatenbitsListe() { return {"4", "5", "6", "7", "8"}; }

QStringList fnc_ParitätListe()
{
    QStringList l;
    for (const auto& p : kParitaeten)
        l << QString::fromUtf8(p.wort);
    return l;
}

QStringList fnc_StoppbitsListe() { return {"1", "1,5", "2"}; }

QString fnc_ParitätBuchstabe(const QString& wort)
{
    for (const auto& p : kParitaeten)
        if (wort == QString::fromUtf8(p.wort))
            return QString::fromLatin1(p.buchstabe);
    return QString();
}

QString fnc_ParitätWort(const QString& buchstabe)
{
    for (const auto& p : kParitaeten)
        if (buchstabe == QString::fromLatin1(p.buchstabe))
            return QString::fromUtf8(p.wort);
    return QString();
}

// Example: "4800", "8", "Keine", "1,5" gives "4800,N,8,1.5"; the stop bits are rewritten because
// "1,5" would add a fifth comma-separated field.
QString fnc_SettingsText(const QString& baud, const QString& datenbits, const QString& paritätWort,
                         const QString& stoppbits)
{
    const QString stopp = stoppbits == QLatin1String("1,5") ? QStringLiteral("1.5") : stoppbits;
    return baud + QLatin1Char(',') + fnc_ParitätBuchstabe(paritätWort) + QLatin1Char(',') + datenbits +
           QLatin1Char(',') + stopp;
}

// The texts before the first, second and third comma fill baud, parity and data bits, and the text
// after the last comma is the stop bits. "9600" sets only stoppbits; in "a,b,c,d,e" the "d" is
// dropped; an unknown parity letter leaves paritätWort unset.
SettingsFelder fnc_SettingsZerlegen(const QString& text)
{
    SettingsFelder f;
    QString gesammelt;
    int feld = 0;
    for (QChar c : text) {
        if (c != QLatin1Char(',')) {
            gesammelt += c;
            continue;
        }
        ++feld;
        if (feld == 1) {
            f.baud = gesammelt;
        } else if (feld == 2) {
            const QString w = fnc_ParitätWort(gesammelt);
            if (!w.isEmpty())
                f.paritätWort = w;
        } else if (feld == 3) {
            f.datenbits = gesammelt;
        }
        gesammelt.clear();
    }
    f.stoppbits = gesammelt;
    return f;
}

// Text that does not parse gives the quoted text as the reason; a parsed text with a defect gives
// that defect's text in gSprache.
bool fnc_SettingsAnwendbar(const QString& text, QString* grund)
{
    const auto s = parseSerialSettings(text);
    if (s && serialSettingsMangel(*s) == SettingsMangel::Keiner)
        return true;
    const QString warum = s ? fnc_EinstellungMangelText(*s, gSprache) : QStringLiteral("\"%1\"").arg(text);
    if (grund)
        *grund = warum;
    return false;
}

// Only the first row is read; an empty table raises the no-current-record AppError.
InterfaceZeile fnc_InterfaceLesen(const QString& tabelle)
{
    Recordset rs = db().openSnapshot(QStringLiteral("SELECT PortNr, Parameter FROM \"%1\"").arg(tabelle));
    if (rs.EOF_())
        throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("No current record."));
    InterfaceZeile z;
    // A stored real is rounded and held within an int before it is one.
    const QVariant port = rs.field("PortNr");
    z.portNr = port.typeId() == QMetaType::Double ? fnc_IntBegrenzt(std::round(port.toDouble())) : port.toInt();
    z.parameter = rs.field("Parameter").toString();
    return z;
}

// Only the port number reaches MSComm1 here; its settings stay as they were.
Speichern fnc_SaveInterface(const QString& portNr, const QString& baud, const QString& datenbits,
                            const QString& paritätWort, const QString& stoppbits)
{
    return speichere(MSComm1(), QStringLiteral("Interface"), true, portNr, baud, datenbits, paritätWort, stoppbits);
}

Speichern fnc_SaveSecondInterface(const QString& portNr, const QString& baud, const QString& datenbits,
                                  const QString& paritätWort, const QString& stoppbits)
{
    const Speichern s = speichere(MSComm2(), QStringLiteral("SecondInterface"), false, portNr, baud, datenbits,
                                  paritätWort, stoppbits);
    // Settings reach MSComm2 only after a successful save, so a refused save leaves the port
    // unchanged.
    if (s == Speichern::Gespeichert)
        MSComm2().setSettings(fnc_SettingsText(baud, datenbits, paritätWort, stoppbits));
    return s;
}

void fnc_ApplyInterface()
{
    const InterfaceZeile z = fnc_InterfaceLesen(QStringLiteral("Interface"));
    if (MSComm1().PortOpen())
        MSComm1().setPortOpen(false);
    MSComm1().setCommPort(z.portNr);
    MSComm1().setSettings(z.parameter);
}

void fnc_ApplySecondInterface()
{
    // Unlike port 1, an AppError from reading or applying is reported under mSI 6 and not passed
    // on.
    try {
        const InterfaceZeile z = fnc_InterfaceLesen(QStringLiteral("SecondInterface"));
        if (MSComm2().PortOpen())
            MSComm2().setPortOpen(false);
        MSComm2().setCommPort(z.portNr);
        MSComm2().setSettings(z.parameter);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("mSI 6"), e);
    }
}

void fnc_TestInterface() { teste(MSComm1(), gInterfaceVorhanden, QStringLiteral("mI 2")); }

void fnc_TestSecondInterface() { teste(MSComm2(), gSecondInterfaceVorhanden, QStringLiteral("mSI 2")); }

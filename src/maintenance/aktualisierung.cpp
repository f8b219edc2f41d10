// The database update's run: the disc is checked and read, the live file
// backed up, the new file built, filled and checked; the stages live in
// cdlesen.cpp, sicherung.cpp, neuedatei.cpp, neuepruefung.cpp and tausch.cpp.
// Here: what they share, the lists of tables, and the run of the update
// window's button.
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

using namespace aktualisierung_intern;

namespace {

std::function<std::vector<SchemaSchritt>()> s_schema;

FehlerForm form(const QString& code, bool deutschBeiNull = false)
{
    const bool fehlerWort = code == QLatin1String("R_10");
    return FehlerForm{(fehlerWort ? QStringLiteral("Fehler ") : QStringLiteral("Mitteilung ")) + code
                          + QStringLiteral(" - "),
                      QStringLiteral("Mitteilung!"), QStringLiteral("ERROR ") + code + QStringLiteral(" - "),
                      code == QLatin1String("R_01") ? QStringLiteral(" !! Attention !!") : QStringLiteral("Attention!"),
                      deutschBeiNull};
}

// Whether two names reach the same file (also through a link).
bool gleicheDatei(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The update database must be a file: what lies there instead is named (a
// folder, a FIFO or a device is never opened; reading a FIFO would wait for
// a writer).
void quelleIstDatei(const QString& quelle)
{
    struct stat st {};
    if (::stat(QFile::encodeName(quelle).constData(), &st) != 0)
        throw AppError(fehler::kDateiNichtGefunden, wText(MeldungWartung::DateiNichtGefunden, {quelle}));
    if (S_ISREG(st.st_mode))
        return;
    using K = MeldungWartung;
    const K k = S_ISDIR(st.st_mode)                             ? K::QuelleOrdner
        : S_ISFIFO(st.st_mode)                                  ? K::QuelleFifo
        : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)            ? K::QuelleGerät
                                                                : K::QuelleKeineDatei;
    throw AppError(fehler::kPfadFehler, wText(k, {QDir::toNativeSeparators(quelle)}));
}

QString ergebnisText(const UpdateBericht& b, int sprache)
{
    using K = MeldungWartung;
    auto text = [&](K k, const QStringList& args = {}) { return meldungsText(meldungsZeile(k), sprache, args); };
    QString kal;
    switch (b.grund) {
    case KalibrierGrund::Neuer: kal = text(K::ErgebnisKalNeu, {b.cdSerie, kurzDatum(b.cdBis)}); break;
    case KalibrierGrund::Älter: kal = text(K::ErgebnisKalÄlter, {kurzDatum(b.cdBis), kurzDatum(b.liveBis)}); break;
    case KalibrierGrund::Gleich: kal = text(K::ErgebnisKalGleich, {kurzDatum(b.liveBis)}); break;
    case KalibrierGrund::Keine: kal = text(K::ErgebnisKalKeine); break;
    case KalibrierGrund::Unklar: kal = text(K::ErgebnisKalUnklar); break;
    }
    const QStringList bänder{QString::number(b.bänderLeistung), QString::number(b.bänderDrehzahl)};
    const K zeile = b.leistungVonCD && b.drehzahlVonCD ? K::ErgebnisBänderNeu
        : b.leistungVonCD                                ? K::ErgebnisNurLeistungsbänder
        : b.drehzahlVonCD                                ? K::ErgebnisNurDrehzahlbänder
                                                         : K::ErgebnisBänderBleiben;
    const QString mu = text(zeile, bänder);
    return kal + QLatin1Char('\n') + mu;
}

}  // namespace

namespace aktualisierung_intern {

void melde(const QString& code, const AppError& e)
{
    const bool beiNull = code == QLatin1String("R_01") || code == QLatin1String("R_04") || code == QLatin1String("R_05");
    if (e.engineCode() != 0)
        qWarning("tamrix408: update %s: %s", qUtf8Printable(code), qUtf8Printable(e.beschreibung()));
    fnc_Fehlermeldung(form(code, beiNull), fnc_FehlerInSprache(e, gSprache));
}

QString wText(MeldungWartung k, const QStringList& args) { return meldungsText(meldungsZeile(k), beschreibungsSprache(gSprache), args); }

AppError mitBeschreibung(const AppError& e, const QString& beschreibung) { return e.mitBeschreibung(beschreibung); }

QString beschreibung(const AppError& e)
{
    if (e.engineCode() != 0 || e.systemCode() != 0)
        qWarning("tamrix408: update: %s", qUtf8Printable(e.beschreibung()));
    // The full stop the description got stays out of the bracket it goes in.
    return fnc_FehlerTextImSatz(e, gSprache);
}

QString systemText(int fehlerCode)
{
    qWarning("tamrix408: update: %s", qUtf8Printable(fnc_SystemWorte(fehlerCode)));
    // Without a full stop: the reason stands inside a sentence.
    return fnc_FehlerTextImSatz(fnc_SystemFehler(fehler::kPfadFehler, fehlerCode), gSprache);
}

QString q(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Whether the database `schema` has `tabelle` as a table (not a view).
bool hatTabelle(Datenbank& db, const QString& schema, const QString& tabelle)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 "
                                    "COLLATE NOCASE")
                         .arg(q(schema)),
                     {tabelle})
               .toInt()
        > 0;
}

QStringList spalten(Datenbank& db, const QString& schema, const QString& tabelle)
{
    const auto rs = db.openSnapshot(QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid"),
                                    {tabelle, schema});
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    return r;
}

// The name a column has in `vorhanden` (any case), or a null string.
QString gefunden(const QStringList& vorhanden, const QString& spalte)
{
    for (const QString& s : vorhanden)
        if (s.compare(spalte, Qt::CaseInsensitive) == 0)
            return s;
    return {};
}

QString liste(const QStringList& namen)
{
    QStringList r;
    for (const QString& n : namen)
        r << q(n);
    return r.join(QStringLiteral(", "));
}

QString platzhalter(qsizetype n)
{
    QStringList r;
    for (qsizetype i = 1; i <= n; ++i)
        r << QStringLiteral("?%1").arg(i);
    return r.join(QStringLiteral(", "));
}

// An error of one table: its name goes into the description.
[[noreturn]] void tabellenFehler(const QString& tabelle, const AppError& e)
{
    throw mitBeschreibung(e, wText(MeldungWartung::TabelleMitFehler, {tabelle, e.beschreibung()}));
}

std::unique_ptr<Datenbank> frischeDatenbank(const std::vector<SchemaSchritt>& schema)
{
    auto db = Datenbank::open(QStringLiteral(":memory:"), true);
    migrate(*db, schema);
    return db;
}

QString imOrdner(const QString& ordner, const QString& datei) { return QDir(ordner).absoluteFilePath(datei); }

}  // namespace aktualisierung_intern

void fnc_UpdateSchemaSetzen(std::function<std::vector<SchemaSchritt>()> schritte) { s_schema = std::move(schritte); }

const CDTabelle* UpdateCDInhalt::tabelle(const QString& name) const
{
    for (const auto& [n, t] : tabellen)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QStringList& fnc_Pfad301Tabellen()
{
    static const QStringList t{
        QStringLiteral("Blutdruck"),     QStringLiteral("Blutdruck_temp"), QStringLiteral("Ergometer"),
        QStringLiteral("Interface"),     QStringLiteral("Kunden"),         QStringLiteral("Messwerte"),
        QStringLiteral("Messwerte_temp"), QStringLiteral("Protokoll"),     QStringLiteral("Protokoll_temp"),
        QStringLiteral("Rezepte"),       QStringLiteral("Rezeptnamen"),    QStringLiteral("SecControl"),
        QStringLiteral("SecControl_temp"), QStringLiteral("System"),       QStringLiteral("Toleranzen"),
        QStringLiteral("SecondInterface"), QStringLiteral("EP"),           QStringLiteral("EP_Messwerte"),
        QStringLiteral("EP_Rezeptnamen"), QStringLiteral("EP_Rezepte"),
    };
    return t;
}

const QStringList& fnc_Pfad203Tabellen()
{
    static const QStringList t{
        QStringLiteral("Ergometer"),     QStringLiteral("Interface"),      QStringLiteral("Kunden"),
        QStringLiteral("Protokoll"),     QStringLiteral("Rezepte"),        QStringLiteral("Rezeptnamen"),
        QStringLiteral("Messwerte"),     QStringLiteral("SecControl"),     QStringLiteral("Blutdruck"),
        QStringLiteral("Protokoll_temp"), QStringLiteral("Messwerte_temp"), QStringLiteral("SecControl_temp"),
        QStringLiteral("Blutdruck_temp"), QStringLiteral("SecondInterface"), QStringLiteral("EP"),
        QStringLiteral("EP_Messwerte"),  QStringLiteral("EP_Rezeptnamen"), QStringLiteral("EP_Rezepte"),
    };
    return t;
}

const QStringList& fnc_KalibrierTabellen()
{
    static const QStringList t{QStringLiteral("Normalkalibrierdaten"), QStringLiteral("Hebelarmkalibrierung")};
    return t;
}

const QStringList& fnc_UpdateTabellenDerCD()
{
    static const QStringList t{
        QStringLiteral("MU_Leistung"), QStringLiteral("MU_Drehzahl"), QStringLiteral("ÄndRez_temp"),
        QStringLiteral("Bericht1"),    QStringLiteral("Bericht2"),    QStringLiteral("Bericht3"),
        QStringLiteral("Bericht4"),    QStringLiteral("EP_Bericht5"),
    };
    return t;
}

bool fnc_UpdateAusführen(Datenbank& live, const UpdateLauf& lauf, UpdateBericht* bericht)
{
    // No stale state: a pending update is dropped.
    gDatenbankUpdate = kFalsch;
    gDatenbankUpdateStand.clear();
    if (lauf.quelle.trimmed().isEmpty())
        return false;
    const QString neuPfad = imOrdner(lauf.ordner, kUpdateLeerDatei);
    std::vector<SchemaSchritt> schema;
    UpdateCDInhalt cd;
    // The disc is checked and read before anything is removed or written.
    try {
        if (!s_schema)
            throw AppError(fehler::kDatenbankFehler, wText(MeldungWartung::SchemaschritteFehlen));
        schema = s_schema();
        const QString quelle = QFileInfo(lauf.quelle).isAbsolute() ? lauf.quelle : imOrdner(lauf.ordner, lauf.quelle);
        quelleIstDatei(quelle);
        if (gleicheDatei(quelle, neuPfad)) {
            // The update's own new file: it stays where it is.
            fnc_Meldung(MeldungWartung::UpdateZielDatei, QFileInfo(quelle).fileName());
            return false;
        }
        if (gleicheDatei(quelle, live.path())) {
            fnc_Meldung(MeldungWartung::KeineUpdateDatenbank);
            fnc_NeueDateiEntfernen(lauf.ordner);
            return false;
        }
        // The swap at exit would put a writable file in the place of a live
        // file that cannot be written: the update is a write like any other.
        if (!live.schreibbar()) {
            fnc_Meldung(MeldungWartung::UpdateSchreibgeschützt, QFileInfo(live.path()).fileName());
            return false;
        }
        // A leftover of an earlier swap would stop this one's swap at exit.
        if (const QStringList reste = fnc_UpdateRestdateien(lauf.ordner); !reste.isEmpty()) {
            fnc_Meldung(MeldungWartung::UpdateRestdatei, reste.join(QStringLiteral(", ")),
                        QDir::toNativeSeparators(lauf.ordner));
            return false;
        }
        if (!fnc_UpdateDateiLesen(quelle, schema, cd)) {
            fnc_NeueDateiEntfernen(lauf.ordner);
            return false;
        }
        // The path is decided once: its layout test may report R_07.
        cd.pfad = fnc_UpdatePfad(live, cd.code);
        if (!fnc_UpdateWertePrüfen(QFileInfo(quelle).fileName(), cd, lauf.heute, cd.pfad)) {
            fnc_NeueDateiEntfernen(lauf.ordner);
            return false;
        }
        // A left-over new file of an earlier run is no part of this one.
        if (!fnc_NeueDateiEntfernen(lauf.ordner))
            throw AppError(fehler::kPfadFehler, wText(MeldungWartung::DateiNichtLöschbar, {neuPfad}));
    } catch (const AppError& e) {
        fnc_NeueDateiEntfernen(lauf.ordner);
        melde(QStringLiteral("R_09"), e);
        return false;
    }

    const QByteArray stand = fnc_DatenbankStand(live.path());
    if (!fnc_SecCopy(live, lauf.ordner, lauf.heute))
        return false;
    try {
        // The new file: the program's own schema, nothing of the disc's;
        // made as one step on the folder's files.
        const OrdnerSperre sperre = fnc_DatenbankOrdnerSperren(lauf.ordner);
        neueDateiBauen(neuPfad, schema);
    } catch (const AppError& e) {
        fnc_NeueDateiEntfernen(lauf.ordner);
        // Only the new file is written here.
        melde(QStringLiteral("R_10"), mitBeschreibung(e, QStringLiteral("%1: %2").arg(neuPfad, e.beschreibung())));
        return false;
    }
    UpdateBericht b;
    if (!fnc_CopyTableContent(live, neuPfad, cd, schema, lauf.fortschritt, &b)) {
        fnc_NeueDateiEntfernen(lauf.ordner);
        return false;
    }
    gDatenbankUpdate = kWahr;
    gDatenbankUpdateStand = stand;
    if (bericht)
        *bericht = b;
    // The run's last word: what the disc brought and what it left.
    const MeldungZeile& z = meldungsZeile(MeldungWartung::UpdateErgebnis);
    if (const int sprache = meldungsSprache(z, gSprache); sprache != 0) {
        const QStringList teile = ergebnisText(b, sprache).split(QLatin1Char('\n'));
        fnc_Meldung(z, teile);
    }
    return true;
}

/*
 * Serves the report windows. It lists open and archived protocols, tells which measurement kinds a
 * protocol has, and fills the report tables Bericht1 to Bericht4 for one protocol. It also moves a
 * protocol from the working tables to the permanent ones or deletes an archived one, and handles
 * PDF names, folders and settings. BerichtQuelle::Offen selects the _temp tables and the "neu"
 * views; any other source selects the permanent tables and the "alt" views. Each fill empties its
 * report table first, so it holds one protocol, and every change of more than one statement runs
 * in a Transaktion.
 */
#include "reports/berichte.h"
#include "measurement/urteil.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace {

QString tabelle(const char* basis, BerichtQuelle q)
{
    // Offen turns "Blutdruck" into "Blutdruck_temp"; the other source keeps the base name.
    return QString::fromUtf8(basis) + (q == BerichtQuelle::Offen ? QStringLiteral("_temp") : QString());
}

QString sicht(int nr, BerichtQuelle q)
{
    // Report 2 of an open protocol reads "Bericht2neu"; otherwise it reads "Bericht2alt".
    return QStringLiteral("Bericht%1%2").arg(nr).arg(q == BerichtQuelle::Offen ? QStringLiteral("neu")
                                                                                 : QStringLiteral("alt"));
}

bool hatZeilen(Datenbank& db, const QString& tab, int32_t n)
{
    // The protocol counts as having rows when the query comes back with a valid value.
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ProtokollID = ?1 LIMIT 1").arg(tab), {n}).isValid();
}

// A measured value in the verdict's reading (whole hundredths); none when
// the text is no number.
std::optional<double> hundertstel(const QVariant& v)
{
    try {
        // fnc_HundertstelLesen throws AppError for a text that is no number; that becomes nullopt
        // here.
        return fnc_HundertstelLesen(v.toString());
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// No value is stored as NULL.
QVariant alsWert(std::optional<double> v) { return v ? QVariant(*v) : QVariant(); }

// The order of steps: 1..9, 10.., then anything that is no number ("FR").
long long schrittRang(const QString& s)
{
    bool ok = false;
    const long long n = s.trimmed().toLongLong(&ok);
    // Numbers keep their value, so "10" follows "9", which a text comparison would reverse.
    // Anything else, such as "FR", ranks at 2^40 and follows every step number.
    return ok ? n : (1LL << 40);
}

QString urteilWort(const QString& wort, int sprache)
{
    // Only English translates, and only "ja" and "nein"; every other word passes through.
    if (sprache != 2)
        return wort;
    if (wort == QLatin1String("ja"))
        return QStringLiteral("yes");
    if (wort == QLatin1String("nein"))
        return QStringLiteral("no");
    return wort;
}

void füllen(Datenbank& db, const QString& ziel, const QString& spalten, const QString& quelle, int32_t n)
{
    Transaktion t(db);
    // Empties the whole report table, then copies the named columns of protocol n from the view;
    // both sides must have every column in the list.
    db.execute(QStringLiteral("DELETE FROM %1").arg(ziel));
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE ProtokollID = ?1").arg(ziel, spalten, quelle),
               {n});
    t.commit();
}

// Stored creation dates as the user's short date. Ten years of open
// protocols are thousands of rows but far fewer days: a stored ISO date
// ("yyyy-MM-dd") is made into text once per day; any other text each time.
class KurzesDatum {
public:
    // The returned reference lasts. A map entry keeps its address through later inserts. m_anderes
    // is overwritten by the next call with a non-ISO text.
    const QString& operator()(QByteArrayView gespeichert)
    {
        const int tag = isoTag(gespeichert);
        if (tag < 0) {
            m_anderes = fnc_RegionalDatum(leseDatum(QString::fromUtf8(gespeichert)));
            return m_anderes;
        }
        // try_emplace adds an empty text only for a day not seen yet, and formats that day just
        // once.
        auto [i, neu] = m_tage.try_emplace(tag);
        if (neu)
            i->second = fnc_RegionalDatum(leseDatum(QString::fromLatin1(gespeichert)));
        return i->second;
    }

private:
    // yyyyMMdd of a text of exactly the form "dddd-dd-dd"; -1 otherwise.
    static int isoTag(QByteArrayView t)
    {
        // The eight digits without the dashes form an int key in yyyyMMdd order. A wrong length, a
        // missing dash or any non-digit gives -1.
        if (t.size() != 10 || t[4] != '-' || t[7] != '-')
            return -1;
        int tag = 0;
        for (qsizetype i = 0; i < 10; ++i) {
            if (i == 4 || i == 7)
                continue;
            if (t[i] < '0' || t[i] > '9')
                return -1;
            tag = tag * 10 + (t[i] - '0');
        }
        return tag;
    }

    std::unordered_map<int, QString> m_tage;
    QString m_anderes;
};

// Column lists for Bericht1, Bericht3 and Bericht4; each must exist under the same names in the
// view and in the report table.
const QString kSpalten1 = QStringLiteral(
    "ProtokollID, ProtokollName, ErstellDatum, Prüfername, Firmenname, KundenName, Straße, PLZ, Ort, Gerätetyp,"
    " Hersteller, Seriennr, IdentNr, Drehrichtung, Toleranz, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren,"
    " NormalSerienNr, Normal, kalibriertVon, kalibriertBis, KalScheinNr");
const QString kSpalten3 = QStringLiteral(
    "ProtokollID, ProtokollName, NormalNr_STK, KennNr_STK, kalibriertVon_STK, kalibriertBis_STK, KalScheinNr_STK,"
    " Messverfahren_STK, SchutzleiterR, IsolationsR, GeräteableitI, SchutzleiterR_GW, IsolationsR_GW,"
    " GeräteableitI_GW, SchutzleiterR_MU, IsolationsR_MU, GeräteableitI_MU, KundenName, Gerätetyp, Hersteller,"
    " Seriennr, IdentNr");
const QString kSpalten4 = QStringLiteral(
    "ProtokollID, ProtokollName, Normalanzeige, auf, ab, MU, NormalNr_BD, KennNr_BD, kalibriertVon_BD,"
    " kalibriertBis_BD, kalScheinNr_BD, KundenName, Gerätetyp, Hersteller, Seriennr, IdentNr");

}  // namespace

std::vector<ProtokollEintrag> fnc_OffeneProtokolle(Datenbank& db)
{
    std::vector<ProtokollEintrag> liste;
    // Reserves from a separate count, so the list is not reallocated as rows arrive.
    liste.reserve(size_t(db.scalar(QStringLiteral("SELECT count(*) FROM Protokoll_temp")).toLongLong()));
    KurzesDatum datum;
    // Newest protocol first, by descending id; the forward-only cursor reads each row once.
    for (Cursor c = db.openForwardOnly(QStringLiteral(
             "SELECT ProtokollID, ProtokollName, ErstellDatum FROM Protokoll_temp ORDER BY ProtokollID DESC"));
         !c.EOF_(); c.MoveNext()) {
        ProtokollEintrag& e = liste.emplace_back();
        e.id = c.field(0).toInt();
        e.name = c.text(1);
        // The entry text reads as short date, three spaces, id, " - ", name.
        e.text = datum(c.utf8(2)) % QLatin1String("   ") % QString::number(e.id) % QLatin1String(" - ") % e.name;
    }
    return liste;
}

std::vector<KundenEintrag> fnc_ArchivKunden(Datenbank& db)
{
    std::vector<KundenEintrag> liste;
    // Only customers with at least one archived protocol are listed, by name and then by id for
    // equal names.
    Recordset rs = db.openSnapshot(QStringLiteral(
        "SELECT k.KundenID, k.Name FROM Kunden k"
        " WHERE EXISTS (SELECT 1 FROM Protokoll p WHERE p.KundenID = k.KundenID)"
        " ORDER BY k.Name, k.KundenID"));
    for (const auto& z : rs.rows())
        liste.push_back({z[0].toInt(), z[1].toString()});
    return liste;
}

std::vector<ProtokollEintrag> fnc_ArchivProtokolle(Datenbank& db, int32_t kundenID)
{
    std::vector<ProtokollEintrag> liste;
    Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT ProtokollID, ProtokollName FROM Protokoll WHERE KundenID = ?1 ORDER BY ProtokollID"),
        {kundenID});
    for (const auto& z : rs.rows()) {
        ProtokollEintrag e;
        e.id = z[0].toInt();
        e.name = z[1].toString();
        e.text = QString::number(e.id) + QStringLiteral(" - ") + e.name;
        liste.push_back(e);
    }
    return liste;
}

VorhandeneArten fnc_VorhandeneArten(Datenbank& db, BerichtQuelle q, int32_t n)
{
    VorhandeneArten a;
    a.blutdruck = hatZeilen(db, tabelle("Blutdruck", q), n);
    a.secControl = hatZeilen(db, tabelle("SecControl", q), n);
    a.messwerte = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Protokollid = ?1 LIMIT 1").arg(tabelle("Messwerte", q)),
                            {n})
                      .isValid();
    return a;
}

int fnc_GKlasseAusText(const QString& text)
{
    // Both the German and the English class names are recognised; any other text gives 0.
    if (text == QStringLiteral("Medizinische Geräte") || text == QLatin1String("Medical Devices"))
        return 1;
    if (text == QStringLiteral("Stationäre Trainingsgeräte") || text == QLatin1String("Stationary Devices"))
        return 2;
    return 0;
}

int fnc_GetGKlasse(Datenbank& db, BerichtQuelle q, int32_t n)
{
    // The class comes from the protocol's test kind through Toleranzen. No matching row or a NULL
    // class gives 0.
    const QVariant v = db.scalar(QStringLiteral("SELECT t.GKlasse FROM %1 p INNER JOIN Toleranzen t"
                                                " ON p.PrüfungsArt = t.ID WHERE p.ProtokollID = ?1")
                                     .arg(tabelle("Protokoll", q)),
                                 {n});
    return v.isNull() ? 0 : fnc_GKlasseAusText(v.toString());
}

void fnc_FillBericht1(Datenbank& db, BerichtQuelle q, int32_t n)
{
    füllen(db, QStringLiteral("Bericht1"), kSpalten1, sicht(1, q), n);
}

void fnc_FillBericht3(Datenbank& db, BerichtQuelle q, int32_t n)
{
    füllen(db, QStringLiteral("Bericht3"), kSpalten3, sicht(3, q), n);
}

void fnc_FillBericht4(Datenbank& db, BerichtQuelle q, int32_t n)
{
    füllen(db, QStringLiteral("Bericht4"), kSpalten4, sicht(4, q), n);
}

void fnc_FillBericht2(Datenbank& db, BerichtQuelle q, int32_t n, bool konform, int sprache)
{
    struct Zeile {
        QVariant protokollID, protokollName, drehrichtung;
        int gruppe = 0;
        QString schritt;
        QVariant ergometer, tamrix, zulAbw, relAbw, tolAus, tamrix2, muOhne, muMit, muProz, sollN;
    };
    // Report 2 is rebuilt inside one transaction: emptied, read from the view by Zeile, sorted in
    // memory, then written row by row.
    Transaktion t(db);
    db.execute(QStringLiteral("DELETE FROM Bericht2"));
    Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE ProtokollID = ?1 ORDER BY Zeile").arg(sicht(2, q)), {n});
    std::vector<Zeile> zeilen;
    // An empty snapshot is never moved on; the loop condition checks the count again.
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    for (; rs.RecordCount() > 0 && !rs.EOF_(); rs.MoveNext()) {
        Zeile z;
        z.protokollID = rs["ProtokollID"];
        z.protokollName = rs["ProtokollName"];
        z.drehrichtung = rs["Drehrichtung"];
        z.schritt = rs["Prüfschritt"].toString();
        // The stored texts as the boxes of this workstation show them (a
        // stored "1.250" is 1,25, never 1250): the verdict reads box texts.
        SchrittWerte w;
        w.sollN = fnc_RegionalWertText(rs["Soll_n"].toString());
        w.sollP = fnc_RegionalWertText(rs["Soll_P"].toString());
        w.istNTamrix = fnc_RegionalWertText(rs["IST_n_tamrix"].toString());
        w.istPTamrix = fnc_RegionalWertText(rs["IST_P_tamrix"].toString());
        w.istNErgom = fnc_RegionalWertText(rs["IST_n_ergom"].toString());
        // A power step stores the ergometer's speed as 0 (it plays no part there).
        const auto ergoN = hundertstel(w.istNErgom);
        // A step counts as a power step when the ergometer speed is 0 or no number; group 1 holds
        // power steps and group 2 speed steps.
        const bool leistung = !ergoN || *ergoN == 0;
        z.gruppe = leistung ? 1 : 2;
        w.messArt = leistung ? QStringLiteral("Leistungsmessung") : QStringLiteral("Drehzahlmessung");
        // A power step compares the set power with the tamrix power. A speed step compares the
        // ergometer speed with the tamrix speed. tamrix2 gets the other tamrix reading.
        const auto soll = hundertstel(leistung ? w.sollP : w.istNErgom);
        const auto ist = hundertstel(leistung ? w.istPTamrix : w.istNTamrix);
        z.ergometer = alsWert(soll);
        z.tamrix = alsWert(ist);
        z.tamrix2 = alsWert(hundertstel(leistung ? w.istNTamrix : w.istPTamrix));
        z.sollN = alsWert(hundertstel(w.sollN));
        // Percent deviation rounded to two places: set 200 and measured 203 give 1.5. It stays
        // NULL when either value is missing or the set value is 0.
        if (soll && ist && *soll != 0)
            z.relAbw = runde((*ist - *soll) * 100.0 / *soll, 2);
        // The verdict runs only when a percentage or speed limit is stored.
        if (!rs.isNull(QStringLiteral("Prozent")) || !rs.isNull(QStringLiteral("GrenzAbw"))) {
            Toleranzwerte tol;
            tol.prozent = rs["Prozent"].toDouble();
            tol.watt = rs["Watt"].toDouble();
            try {
                // The permitted speed deviation as the measuring window judged it.
                tol.grenzAbw = CInt(rs["GrenzAbw"].toDouble());
                const SchrittUrteil u = fnc_UrteileSchritt(w, tol, {}, {});
                z.zulAbw = u.grenze;
                // Used share of the limit in percent, to one place: abweichungH is in hundredths,
                // so 150 against a limit of 3 gives 1.5 × 100 / 3 = 50.0. A limit of 0 or less
                // leaves it NULL.
                if (u.grenze > 0)
                    z.tolAus = runde(double(u.abweichungH) / 100.0 * 100.0 / u.grenze, 1);
            } catch (const AppError&) {
                // A value that is no number: the step is listed without its limit.
            }
        }
        z.muOhne = urteilWort(rs["MU_ohne"].toString(), sprache);
        z.muMit = urteilWort(rs["MU_mit"].toString(), sprache);
        z.muProz = rs["MU_Proz"];
        zeilen.push_back(z);
    }
    // Steps 1..9, 10.. within each group; rows of one label (the free-input
    // rows) keep the order in which they were stored.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        // Rows that rank equal, such as several free-input rows, stay in the order the view gave
        // them.
        return schrittRang(a.schritt) < schrittRang(b.schritt);
    });
    // The conformity word goes into every row in the report language.
    const QString konformText = konform ? (sprache == 2 ? QStringLiteral("with") : QStringLiteral("mit"))
                                        : (sprache == 2 ? QStringLiteral("without") : QStringLiteral("ohne"));
    for (const Zeile& z : zeilen)
        db.execute(QStringLiteral("INSERT INTO Bericht2 (ProtokollID, ProtokollName, Drehrichtung, Gruppe, Prüfschritt,"
                                  " ErgometerMW, TamrixMW, ZulAbw, RelAbw, TolAusN, TamrixMW2, MU_ohne, MU_mit, MU_Proz,"
                                  " Konform, SollN) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                                  " ?15, ?16)"),
                   {z.protokollID, z.protokollName, z.drehrichtung, z.gruppe, z.schritt, z.ergometer, z.tamrix,
                    z.zulAbw, z.relAbw, z.tolAus, z.tamrix2, z.muOhne, z.muMit, z.muProz, konformText, z.sollN});
    t.commit();
}

void fnc_ArchiveProtokoll(Datenbank& db, int32_t n)
{
    Transaktion t(db);
    // Protokoll, Messwerte, SecControl and Blutdruck are moved in turn, all within the one
    // transaction.
    for (const char* basis : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"}) {
        const QString dauer = QString::fromUtf8(basis);
        const QString arbeit = dauer + QStringLiteral("_temp");
        // Whole rows, every column by its name: a permanent table whose
        // columns stand in another order still gets each value in its column.
        const QStringList dort = db.columnNames(dauer);
        QStringList spalten;
        for (const QString& s : db.columnNames(arbeit)) {
            // Any working column the permanent table lacks throws before that table's insert runs.
            if (!dort.contains(s, Qt::CaseInsensitive))
                throw AppError(fehler::kElementNichtGefunden,
                               QStringLiteral("Die Tabelle %1 hat keine Spalte '%2'.").arg(dauer, s));
            // Quoted so that names with umlauts or odd spelling are taken as written.
            spalten << QLatin1Char('"') + s + QLatin1Char('"');
        }
        const QString l = spalten.join(QStringLiteral(", "));
        db.execute(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE ProtokollID = ?1").arg(dauer, arbeit, l),
                   {n});
        // The working rows are deleted only after their copy has been inserted.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE ProtokollID = ?1").arg(arbeit), {n});
    }
    t.commit();
}

void fnc_LöscheArchivProtokoll(Datenbank& db, int32_t n)
{
    Transaktion t(db);
    // Deletes the protocol from all four permanent tables in one transaction.
    for (const char* tab : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE ProtokollID = ?1").arg(QString::fromUtf8(tab)), {n});
    t.commit();
}

QString fnc_PdfSuffix(BerichtArt art, int sprache)
{
    // Language 2 gets English suffixes; every other language gets German ones.
    const bool en = sprache == 2;
    switch (art) {
    case BerichtArt::Deckblatt: return en ? QStringLiteral("_CoverSheet.pdf") : QStringLiteral("_Deckblatt.pdf");
    case BerichtArt::Messergebnisse:
        return en ? QStringLiteral("_MeasuringResults.pdf") : QStringLiteral("_Messergebnisse.pdf");
    case BerichtArt::Blutdruck: return en ? QStringLiteral("_BloodPressure.pdf") : QStringLiteral("_Blutdruck.pdf");
    case BerichtArt::SecControl: return en ? QStringLiteral("_EST.pdf") : QStringLiteral("_STK.pdf");
    }
    return {};
}

QString fnc_PdfProtokollOrdner(const QString& pdfOrdner, int32_t n)
{
    // Every protocol gets its own folder: <pdfOrdner>/PDF/<n>.
    return QDir(pdfOrdner).filePath(QStringLiteral("PDF/%1").arg(n));
}

QString fnc_PdfDateiname(const QString& pdfOrdner, int32_t n, BerichtArt art, int sprache)
{
    // Protocol 17's German cover sheet becomes <pdfOrdner>/PDF/17/17_Deckblatt.pdf.
    return QDir(fnc_PdfProtokollOrdner(pdfOrdner, n)).filePath(QString::number(n) + fnc_PdfSuffix(art, sprache));
}

bool fnc_PreparePDFOrdner(const QString& pdfOrdner, int32_t n, AppError* grund)
{
    // An empty folder setting returns false without setting grund.
    if (pdfOrdner.isEmpty())
        return false;
    const std::filesystem::path ziel(fnc_PdfProtokollOrdner(pdfOrdner, n).toStdString());
    std::error_code code;
    std::filesystem::create_directories(ziel, code);
    // create_directories reports no error when the path already exists, so the path is checked
    // again. An existing file of that name becomes not_a_directory, and a failing check keeps its
    // own error code.
    if (!code && !std::filesystem::is_directory(ziel, code) && !code)
        code = std::make_error_code(std::errc::not_a_directory);
    if (code) {
        // grund is optional; the return value alone tells whether the folder is ready.
        if (grund)
            *grund = fnc_SystemFehler(fehler::kPfadFehler, code.value());
        return false;
    }
    return true;
}

PdfEinstellungen fnc_LesePdfEinstellungen(Datenbank& db)
{
    Recordset rs = db.openSnapshot(QStringLiteral("SELECT DruckerPDF, PDFOrdner FROM System"));
    rs.MoveFirst();
    return {rs["DruckerPDF"].toString(), rs["PDFOrdner"].toString()};
}

QString fnc_OrdnerOhneSchrägstrich(const QString& ordner)
{
    QString o = QDir::cleanPath(ordner);
    // Trailing slashes are removed, but a lone "/" is kept so the root stays a path.
    while (o.size() > 1 && o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o;
}

void fnc_SchreibePdfEinstellungen(Datenbank& db, const QString& drucker, const QString& ordner)
{
    Transaktion t(db);
    // Neither update has a WHERE, so every row of System gets both values; the folder is stored
    // without a trailing slash.
    db.execute(QStringLiteral("UPDATE System SET DruckerPDF = ?1"), {drucker});
    db.execute(QStringLiteral("UPDATE System SET PDFOrdner = ?1"), {fnc_OrdnerOhneSchrägstrich(ordner)});
    t.commit();
}

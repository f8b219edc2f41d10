/*
 * Builds each report as HTML from the protocol's rows in its work table and hands it back set in a
 * QTextDocument. fnc_BerichtDokument makes a Layout, which holds the database, the language and
 * the growing HTML string `h`. One of four builders then queries its table, opens the page with
 * kopf() and appends label pairs and tables to `h`. The document is set from `h` only after that.
 * All labels come from one positional text table keyed by `T`: English for language 2, German
 * otherwise. tabelle() fits column headings to the print width using font measurements taken
 * independently of the screen.
 */
#include "reports/ui/berichtsdokumente.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/ui/druckausgabe.h"
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <array>

namespace {

constexpr double kBerichtPt = 10;        // the reports' type size
constexpr double kKleinsterKopfPt = 6;   // column headings shrink no further
constexpr int kZellrand = 3;             // a table cell's padding, pixels of 1/96 in

// The default font of a fresh QTextDocument at the report size; fnc_BerichtDokument gives the
// document this same font, so the widths tabelle() measures match the type that is set.
QFont berichtSchrift()
{
    QFont f = QTextDocument().defaultFont();
    f.setPointSizeF(kBerichtPt);
    return f;
}

// A text's width in points, set in `f` at `pt` points: measured at a large
// size and scaled, so that no screen hinting enters the page's measure.
double breitePt(QFont f, const QString& text, double pt)
{
    // `f` is a copy, so the caller's font keeps its size. Example: a word that advances 2500 px at
    // 1000 px measures 2500 × 10 / 1000 = 25 pt at 10 pt.
    f.setPixelSize(1000);
    return QFontMetricsF(f).horizontalAdvance(text) * pt / 1000.0;
}

// Only the space character separates words, and runs of spaces give no empty words; an empty text
// gives no words.
QStringList wörter(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The words of `text` set into lines no wider than `breite` points (a
// word wider than that stands on a line of its own, whole).
QStringList zeilenUmbruch(const QString& text, const QFont& f, double pt, double breite)
{
    QStringList zeilen;
    for (const QString& w : wörter(text)) {
        // A word joins the last line only while the joined text still fits; otherwise it opens a
        // new line. Example: if "zul. Abw." measures 38 pt against a room of 40, both words share
        // one line; at 45 pt "Abw." starts a second line. An empty text gives no lines.
        if (!zeilen.isEmpty() && breitePt(f, zeilen.last() + QLatin1Char(' ') + w, pt) <= breite)
            zeilen.last() += QLatin1Char(' ') + w;
        else
            zeilen << w;
    }
    return zeilen;
}

// The layouts' texts, German and English.
enum class T {
    Deckblatt, Messergebnisse, Blutdruck, SecControl,
    KlasseMedizin, KlasseStationär, KlasseKeine,
    ProtokollNr, ProtokollName, Datum, Prüfer, Kunde, Anschrift, Gerät, Hersteller, SerienNr, IdentNr,
    Drehrichtung, Rechts, Links, Toleranz, ToleranzWerte, Messverfahren, Normal, NormalNr, KalibriertVon,
    KalibriertBis, KalScheinNr, KennNr,
    Leistungsschritte, Drehzahlschritte, Schritt, ErgometerP, TamrixP, ErgometerN, TamrixN, TamrixN2, TamrixP2,
    ZulAbw, RelAbw, TolAus, OhneMU, MitMU, MUProz,
    Konformität, KonformJa, KonformNein, KonformRegel,
    Messgröße, Messwert, Grenzwert, Unsicherheit, Schutzleiter, Isolation, Ableitstrom,
    Normalanzeige, Auf, Ab, MU, Seite, KeineDaten,
    SollN, RichtigerWert, NormalAnzeige,
    // The number of texts; it sizes the table in texte(), which is read by position, so entries
    // there must stay in this enum's order.
    Anzahl
};

// One label as UTF-8 text in both languages; `de` and `en` point at string literals that live for
// the program's run.
struct Text {
    const char* de;
    const char* en;
};

const std::array<Text, size_t(T::Anzahl)>& texte()
{
    // Built once on first use; each entry's position is its `T` value, and Normalanzeige (what the
    // unit under test shows) and NormalAnzeige (what the working standard shows) are separate
    // entries.
    static const std::array<Text, size_t(T::Anzahl)> t{{
        {"Deckblatt", "Cover Sheet"},
        {"Messergebnisse", "Measuring Results"},
        {"Messergebnisse Blutdruck", "Blood Pressure"},
        {"Elektrische Sicherheitsprüfung (STK)", "Electrical Safety Test (EST)"},
        {"Prüfprotokoll für medizinische Geräte", "Test protocol for medical devices"},
        {"Prüfprotokoll für stationäre Trainingsgeräte", "Test protocol for stationary devices"},
        {"Prüfprotokoll", "Test protocol"},
        {"Protokoll-Nr.", "Protocol No."},
        {"Protokoll-Name", "Protocol Name"},
        {"Datum", "Date"},
        {"Prüfer", "Inspector"},
        {"Kunde", "Customer"},
        {"Anschrift", "Address"},
        {"Gerätetyp", "Device type"},
        {"Hersteller", "Manufacturer"},
        {"Serien-Nr.", "Serial No."},
        {"Ident-Nr.", "Ident No."},
        {"Drehrichtung", "Direction"},
        {"Rechtslauf", "Right"},
        {"Linkslauf", "Left"},
        {"Toleranz", "Tolerance"},
        {"Zulässige Abweichung", "Permitted deviation"},
        {"Messverfahren", "Measuring method"},
        {"Verwendetes Normal", "Working standard used"},
        {"Normal Serien-Nr.", "Standard serial No."},
        {"kalibriert von", "Calibrated by"},
        {"kalibriert bis", "Calibrated until"},
        {"Kalibrierschein-Nr.", "Calib. certificate No."},
        {"Kenn-Nr.", "Serial No."},   // the working standard's number in the checks' standard block
        {"Leistungsmessung", "Power Measurement"},
        {"Drehzahlmessung", "Speed Measurement"},
        {"Schritt", "Step"},
        {"Soll Ergometer W", "Ergometer set W"},
        {"Ist tamrix W", "tamrix actual W"},
        {"Anzeige Ergometer 1/min", "Ergometer display rpm"},
        {"Ist tamrix 1/min", "tamrix actual rpm"},
        {"tamrix 1/min", "tamrix rpm"},
        {"tamrix W", "tamrix W"},
        {"zul. Abw.", "perm. dev."},
        {"rel. Abw. %", "rel. dev. %"},
        {"Tol.-Ausn. %", "Tol. used %"},
        {"ohne Berück. MU", "without MU"},
        {"mit Berück. MU", "with MU"},
        {"MU %", "MU %"},
        {"Konformitätsaussage", "Statement of conformity"},
        {"Alle Prüfschritte liegen unter Berücksichtigung der Messunsicherheit innerhalb der Toleranz.",
         "All test steps lie within the tolerance, the measurement uncertainty taken into account."},
        {"Nicht alle Prüfschritte liegen unter Berücksichtigung der Messunsicherheit innerhalb der Toleranz.",
         "Not all test steps lie within the tolerance, the measurement uncertainty taken into account."},
        {"Ein Prüfschritt gilt als bestanden, wenn er auch um die Messunsicherheit verschoben innerhalb der "
         "Toleranz liegt (\"ja\"); \"?\" bedeutet: nicht entscheidbar.",
         "A test step passes when it lies within the tolerance even when shifted by the measurement "
         "uncertainty (\"yes\"); \"?\" means: undecided."},
        {"Messgröße", "Quantity"},
        {"Messwert", "Measuring value"},
        {"Grenzwert", "Limit value"},
        {"Messunsicherheit", "Meas. uncertainty"},
        {"Schutzleiterwiderstand in Ohm", "Protective conductor resistance in Ohm"},
        {"Isolationswiderstand in MOhm", "Insulation resistance in MOhm"},
        {"Ersatz-Geräteableitstrom in mA", "Equivalent leakage current in mA"},
        {"Anzeige des Prüflings [mmHg]", "Display of the unit under test [mmHg]"},
        {"auf", "Up"},
        {"ab", "Down"},
        {"Messunsicherheit [mmHg]", "Meas. uncertainty [mmHg]"},
        {"Seite %1 von %2", "Page %1 of %2"},
        {"Keine Daten zu diesem Protokoll.", "No data for this protocol."},
        {"Soll 1/min", "Set rpm"},
        {"Richtiger Wert", "Correct Values"},
        {"Anzeige des Normals [mmHg]", "Display on the working standard [mmHg]"},
    }};
    return t;
}

class Layout {
public:
    // Keeps a reference to the database, so `db` must outlive the Layout; `sprache` 2 selects
    // English and any other value German.
    Layout(Datenbank& db, int sprache) : m_db(db), m_sprache(sprache) {}

    QString t(T k) const
    {
        const Text& x = texte()[size_t(k)];
        return QString::fromUtf8(m_sprache == 2 ? x.en : x.de);
    }
    // The value's text with HTML special characters escaped, for any cell or pair value taken from
    // a database field.
    static QString e(const QVariant& v) { return v.toString().toHtmlEscaped(); }
    // Numbers and dates print in the user's regional format, whatever the
    // layout's language: a number column with its pattern (a value stored as
    // text is read as stored texts are read), a date as the regional short
    // date.
    static QString zahl(const QVariant& v, const char* muster = "0.00")
    {
        // A null or invalid value leaves the cell empty.
        if (v.isNull() || !v.isValid())
            return QString();
        // A text that fnc_GespeichertLesen cannot read as a number is printed as stored, escaped.
        if (v.typeId() == QMetaType::QString) {
            const auto w = fnc_GespeichertLesen(v.toString());
            return w ? fnc_RegionalFormat(*w, QString::fromLatin1(muster)) : e(v);
        }
        // Any other type is converted to double and printed with the pattern, e.g. "0.0" for one
        // decimal or "0" for none.
        return fnc_RegionalFormat(v.toDouble(), QString::fromLatin1(muster));
    }
    // A value stored as the box's text: a number in the regional format with
    // the decimals it was stored with; any other text as stored.
    static QString wert(const QVariant& v)
    {
        if (v.isNull() || !v.isValid())
            return QString();
        // A null or invalid value gives an empty cell; otherwise the text is reformatted and then
        // escaped.
        return fnc_RegionalWertText(v.toString()).toHtmlEscaped();
    }
    static QString datum(const QVariant& v) { return fnc_RegionalDatumText(v).toHtmlEscaped(); }
    // Opens every report: the company name from the first row of System, which is queried on each
    // call, then the title, an optional subtitle and the protocol's number and name. An empty
    // `unter` leaves out the subtitle, as the safety and blood pressure reports do.
    void kopf(const QString& titel, const QString& unter, const QVariant& nr, const QVariant& name)
    {
        const QString firma = m_db.scalar(QStringLiteral("SELECT Firmenname FROM System LIMIT 1")).toString();
        h += QStringLiteral("<p style=\"font-size:9pt\">%1</p>").arg(firma.toHtmlEscaped());
        h += QStringLiteral("<h2>%1</h2>").arg(titel.toHtmlEscaped());
        if (!unter.isEmpty())
            h += QStringLiteral("<h3>%1</h3>").arg(unter.toHtmlEscaped());
        h += QStringLiteral("<p>%1: %2 &nbsp;&nbsp; %3: %4</p>")
                 .arg(t(T::ProtokollNr), e(nr), t(T::ProtokollName), e(name));
    }
    // Keys are plain text and are escaped here; values are inserted as HTML, so every caller
    // passes them already escaped (through e(), datum(), zahl() or wert()).
    void paare(const std::vector<std::pair<QString, QString>>& p)
    {
        h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
        for (const auto& [k, v] : p)
            h += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(k.toHtmlEscaped(), v);
        h += QStringLiteral("</table>");
    }
    // A table across the page. Its column headings break between words
    // only: every column is at least as wide as the longest word of its
    // heading and of its cells. Where the columns would not fit the page
    // so, the headings' type shrinks until they do (down to 6 pt), and each
    // heading is set in lines that fit its column.
    void tabelle(const QStringList& köpfe, const std::vector<QStringList>& zeilen)
    {
        // Headings are plain text and are escaped below; cells are HTML and are inserted as given,
        // so callers escape them.
        h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" width=\"100%\"><tr>")
                 .arg(kZellrand);
        const QFont normal = berichtSchrift();
        QFont fett = normal;
        fett.setBold(true);
        const qsizetype n = köpfe.size();
        // The room a cell takes beside its text: padding and border on
        // either side; the page keeps a little to spare for the table's frame.
        const double rand = (2 * kZellrand + 2) * 72.0 / 96.0;
        const double seite = fnc_DruckBreitePt() * 0.97;
        // Cells are measured as plain text, so markup such as "&amp;" counts as the character it
        // shows. A row with fewer cells leaves a column at its heading's width, and cells past the
        // last heading are not measured.
        std::vector<double> daten(size_t(n), 0.0);   // the widest word of each column's cells
        for (const QStringList& z : zeilen)
            for (qsizetype i = 0; i < n && i < z.size(); ++i)
                for (const QString& w : wörter(QTextDocumentFragment::fromHtml(z[i]).toPlainText()))
                    daten[size_t(i)] = std::max(daten[size_t(i)], breitePt(normal, w, kBerichtPt));
        // A column's least width with its heading at `pt` on one line
        // (`ganz`) or with its longest word.
        auto spalte = [&](qsizetype i, double pt, bool ganz) {
            // Example: cells whose widest word is 20 pt and a heading whose widest word is 30 pt
            // at `pt` give max(20, 30) + 6 = 36 pt.
            double b = daten[size_t(i)];
            for (const QString& w : ganz ? QStringList{köpfe[i]} : wörter(köpfe[i]))
                b = std::max(b, breitePt(fett, w, pt));
            return b + rand;
        };
        auto summe = [&](double pt, bool ganz) {
            double s = 0;
            for (qsizetype i = 0; i < n; ++i)
                s += spalte(i, pt, ganz);
            return s;
        };
        // When every heading fits whole on one line at 10 pt, the headings go out plain, and the
        // table's own layout divides the width.
        if (summe(kBerichtPt, true) <= seite) {
            for (const QString& k : köpfe)
                h += QStringLiteral("<th>%1</th>").arg(k.toHtmlEscaped());
        } else {
            double pt = kBerichtPt;
            // Shrinks in steps of 0.5 pt: from 10 pt to the 6 pt floor takes at most 8 steps. If
            // the columns are still too wide at 6 pt, the loop stops anyway, nothing is added by
            // `mehr`, and the table stays wider than the page.
            while (pt > kKleinsterKopfPt && summe(pt, false) > seite)
                pt -= 0.5;
            // The room left over goes to the columns in equal parts.
            const double mehr = std::max(0.0, seite - summe(pt, false)) / double(n);
            double gesamt = 0;
            std::vector<double> breiten;
            for (qsizetype i = 0; i < n; ++i) {
                breiten.push_back(spalte(i, pt, false) + mehr);
                gesamt += breiten.back();
            }
            for (qsizetype i = 0; i < n; ++i) {
                QStringList zeilenKopf;
                // Each heading is wrapped to its column's text room, the width without `rand`;
                // because the word widths already fit there, no word is split.
                for (const QString& z : zeilenUmbruch(köpfe[i], fett, pt, breiten[size_t(i)] - rand))
                    zeilenKopf << z.toHtmlEscaped();
                // `nowrap` keeps the renderer from breaking the heading again, so the <br> tags
                // are its only line breaks. The width is the column's share of the total, e.g. 50
                // of 500 pt gives "10.00%".
                h += QStringLiteral("<th width=\"%1%\" style=\"font-size:%2pt; white-space:nowrap\">%3</th>")
                         .arg(breiten[size_t(i)] * 100.0 / gesamt, 0, 'f', 2)
                         .arg(pt, 0, 'f', 1)
                         .arg(zeilenKopf.join(QStringLiteral("<br>")));
            }
        }
        h += QStringLiteral("</tr>");
        // A row has as many cells as its list has entries, each right-aligned, with no check
        // against the number of headings.
        for (const QStringList& z : zeilen) {
            h += QStringLiteral("<tr>");
            for (const QString& w : z)
                h += QStringLiteral("<td align=\"right\">%1</td>").arg(w);
            h += QStringLiteral("</tr>");
        }
        h += QStringLiteral("</table>");
    }
    // The customer and the device of the protocol, so that a printed check
    // identifies what was tested.
    void kundeUndGerät(const Recordset& rs)
    {
        // Each value is escaped here because paare() inserts values as HTML.
        paare({
            {t(T::Kunde), e(rs["KundenName"])},
            {t(T::Gerät), e(rs["Gerätetyp"])},
            {t(T::Hersteller), e(rs["Hersteller"])},
            {t(T::SerienNr), e(rs["Seriennr"])},
            {t(T::IdentNr), e(rs["IdentNr"])},
        });
    }
    QString klasse(int gKlasse) const
    {
        // Class 1 gives the medical heading, 2 the stationary one, and any other value the heading
        // without a class.
        return t(gKlasse == 1 ? T::KlasseMedizin : gKlasse == 2 ? T::KlasseStationär : T::KlasseKeine);
    }

    // Public, like the rest of the class, because the report builders below query through it and
    // append to `h` directly.
    Datenbank& m_db;
    int m_sprache;
    // The report's HTML, appended to in call order; fnc_BerichtDokument sets it into the document
    // once the builder returns.
    QString h;
};

void deckblatt(Layout& l, int32_t n, int gKlasse)
{
    Recordset rs = l.m_db.openSnapshot(QStringLiteral("SELECT * FROM Bericht1 WHERE ProtokollID = ?1"), {n});
    // No row for the protocol: the heading carries the requested number and an empty name,
    // followed only by the no-data line.
    if (rs.RecordCount() == 0) {
        l.kopf(l.t(T::Deckblatt), l.klasse(gKlasse), n, QString());
        l.h += QStringLiteral("<p>%1</p>").arg(l.t(T::KeineDaten));
        return;
    }
    // Only the first row is used, even if the table holds more for this protocol.
    rs.MoveFirst();
    l.kopf(l.t(T::Deckblatt), l.klasse(gKlasse), rs["ProtokollID"], rs["ProtokollName"]);
    const int dreh = rs["Drehrichtung"].toInt();
    // 1 is right-hand rotation, 2 left-hand, and any other value leaves the field blank.
    const QString richtung = dreh == 1 ? l.t(T::Rechts) : dreh == 2 ? l.t(T::Links) : QString();
    QString anschrift = Layout::e(rs["Straße"]);
    // Trimmed, so that a missing postcode or place leaves no stray space; when both are empty,
    // only the street is shown.
    const QString ort = (rs["PLZ"].toString() + QLatin1Char(' ') + rs["Ort"].toString()).trimmed();
    if (!ort.isEmpty())
        anschrift += QStringLiteral(", ") + ort.toHtmlEscaped();
    QString tol;
    // The tolerance line appears only when Toleranz is not null; its percent and watt figures get
    // one decimal and the speed limit none.
    if (!rs.isNull(QStringLiteral("Toleranz")))
        tol = QStringLiteral("%1 (%2 %, %3 W, %4 1/min)")
                  .arg(Layout::e(rs["Toleranz"]), l.zahl(rs["Prozent"], "0.0"), l.zahl(rs["Watt"], "0.0"),
                       l.zahl(rs["GrenzAbw"], "0"));
    l.paare({
        {l.t(T::Datum), Layout::datum(rs["ErstellDatum"])},
        {l.t(T::Prüfer), Layout::e(rs["Prüfername"])},
        {l.t(T::Kunde), Layout::e(rs["KundenName"])},
        {l.t(T::Anschrift), anschrift},
        {l.t(T::Gerät), Layout::e(rs["Gerätetyp"])},
        {l.t(T::Hersteller), Layout::e(rs["Hersteller"])},
        {l.t(T::SerienNr), Layout::e(rs["Seriennr"])},
        {l.t(T::IdentNr), Layout::e(rs["IdentNr"])},
        {l.t(T::Drehrichtung), richtung},
        {l.t(T::Toleranz), tol},
        {l.t(T::Messverfahren), Layout::e(rs["Messverfahren"])},
    });
    l.h += QStringLiteral("<h3>%1</h3>").arg(l.t(T::Normal));
    // The standard's name follows its serial number in parentheses, but only when the name has
    // text.
    l.paare({
        {l.t(T::NormalNr), Layout::e(rs["NormalSerienNr"]) +
                               (rs["Normal"].toString().isEmpty() ? QString() : QStringLiteral(" (") + Layout::e(rs["Normal"]) + QLatin1Char(')'))},
        {l.t(T::KalibriertVon), Layout::datum(rs["kalibriertVon"])},
        {l.t(T::KalibriertBis), Layout::datum(rs["kalibriertBis"])},
        {l.t(T::KalScheinNr), Layout::e(rs["KalScheinNr"])},
    });
}

// Exact match of German or English, case-sensitive; "?", an empty value and anything else count as
// not passed.
bool istJa(const QString& w) { return w == QLatin1String("ja") || w == QLatin1String("yes"); }

void messergebnisse(Layout& l, int32_t n, int gKlasse)
{
    // Ordered by rowid, so the steps print in the order they were stored.
    Recordset rs = l.m_db.openSnapshot(QStringLiteral("SELECT * FROM Bericht2 WHERE ProtokollID = ?1 ORDER BY rowid"),
                                       {n});
    QVariant name;
    bool konform = false;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        name = rs["ProtokollName"];
        const QString k = rs["Konform"].toString();
        // Only "mit" or "with" in the first row's Konform column turns on the conformity section.
        konform = k == QLatin1String("mit") || k == QLatin1String("with");
    }
    l.kopf(l.t(T::Messergebnisse), l.klasse(gKlasse), n, name);
    // Starts true only when there are rows; a single step of group 1 or 2 whose MU_mit is not yes
    // makes it false. Rows of any other group are skipped before this check and do not count.
    bool alleJa = rs.RecordCount() > 0;
    // Group 1 holds the power steps and group 2 the speed steps; each pass scans all rows and
    // keeps only its own group.
    for (int gruppe : {1, 2}) {
        std::vector<QStringList> zeilen;
        for (const auto& z : rs.rows()) {
            // The column is looked up by name in the field list on each call.
            auto f = [&](const char* spalte) { return z[rs.fieldNames().indexOf(QString::fromUtf8(spalte))]; };
            if (f("Gruppe").toInt() != gruppe)
                continue;
            if (!istJa(f("MU_mit").toString()))
                alleJa = false;
            // Ten cells in the order of the ten headings below; the third measured column holds
            // the other quantity (speed in the power table, power in the speed table).
            QStringList zeile{Layout::e(f("Prüfschritt")), l.zahl(f("ErgometerMW")), l.zahl(f("TamrixMW")),
                              l.zahl(f("TamrixMW2")), l.zahl(f("ZulAbw")), l.zahl(f("RelAbw")),
                              l.zahl(f("TolAusN"), "0.0"), Layout::e(f("MU_ohne")), Layout::e(f("MU_mit")),
                              l.zahl(f("MU_Proz"))};
            if (gruppe == 2)   // a speed step: the speed the rig was set to
                zeile.insert(1, l.zahl(f("SollN")));
            zeilen.push_back(zeile);
        }
        // A group without steps gets neither a subheading nor a table.
        if (zeilen.empty())
            continue;
        const bool leistung = gruppe == 1;
        l.h += QStringLiteral("<h3>%1</h3>").arg(l.t(leistung ? T::Leistungsschritte : T::Drehzahlschritte));
        QStringList köpfe{l.t(T::Schritt), l.t(leistung ? T::ErgometerP : T::ErgometerN),
                          l.t(leistung ? T::TamrixP : T::TamrixN), l.t(leistung ? T::TamrixN2 : T::TamrixP2),
                          l.t(T::ZulAbw), l.t(T::RelAbw), l.t(T::TolAus), l.t(T::OhneMU), l.t(T::MitMU),
                          l.t(T::MUProz)};
        if (!leistung)
            köpfe.insert(1, l.t(T::SollN));
        l.tabelle(köpfe, zeilen);
    }
    // The heading has already been written with the requested number, so an empty protocol shows
    // the heading and the no-data line.
    if (rs.RecordCount() == 0)
        l.h += QStringLiteral("<p>%1</p>").arg(l.t(T::KeineDaten));
    if (konform) {
        l.h += QStringLiteral("<h3>%1</h3>").arg(l.t(T::Konformität));
        // The pass statement depends on `alleJa`; the rule text below it explains "ja" and "?".
        l.h += QStringLiteral("<p>%1</p><p style=\"font-size:8pt\">%2</p>")
                   .arg(l.t(alleJa ? T::KonformJa : T::KonformNein).toHtmlEscaped(),
                        l.t(T::KonformRegel).toHtmlEscaped());
    }
}

void secControl(Layout& l, int32_t n)
{
    // Like the cover sheet, only the first row of the protocol's row set is used.
    Recordset rs = l.m_db.openSnapshot(QStringLiteral("SELECT * FROM Bericht3 WHERE ProtokollID = ?1"), {n});
    if (rs.RecordCount() == 0) {
        l.kopf(l.t(T::SecControl), QString(), n, QString());
        l.h += QStringLiteral("<p>%1</p>").arg(l.t(T::KeineDaten));
        return;
    }
    rs.MoveFirst();
    l.kopf(l.t(T::SecControl), QString(), rs["ProtokollID"], rs["ProtokollName"]);
    l.kundeUndGerät(rs);
    l.paare({{l.t(T::Messverfahren), Layout::e(rs["Messverfahren_STK"])}});
    // One table row per quantity, read from the column named `wert` and its "_GW" and "_MU"
    // companions; for example "SchutzleiterR" reads SchutzleiterR, SchutzleiterR_GW and
    // SchutzleiterR_MU. The label is escaped here because tabelle() inserts cells as given.
    auto zeile = [&](T name, const char* wert) {
        const QString w = QString::fromUtf8(wert);
        return QStringList{l.t(name).toHtmlEscaped(), Layout::wert(rs[w]), Layout::wert(rs[w + QStringLiteral("_GW")]),
                           Layout::wert(rs[w + QStringLiteral("_MU")])};
    };
    l.tabelle({l.t(T::Messgröße), l.t(T::Messwert), l.t(T::Grenzwert), l.t(T::Unsicherheit)},
              {zeile(T::Schutzleiter, "SchutzleiterR"), zeile(T::Isolation, "IsolationsR"),
               zeile(T::Ableitstrom, "GeräteableitI")});
    l.h += QStringLiteral("<h3>%1</h3>").arg(l.t(T::Normal));
    l.paare({{l.t(T::NormalNr), Layout::e(rs["NormalNr_STK"])},
             {l.t(T::KennNr), Layout::e(rs["KennNr_STK"])},
             {l.t(T::KalibriertVon), Layout::datum(rs["kalibriertVon_STK"])},
             {l.t(T::KalibriertBis), Layout::datum(rs["kalibriertBis_STK"])},
             {l.t(T::KalScheinNr), Layout::e(rs["KalScheinNr_STK"])}});
}

void blutdruck(Layout& l, int32_t n)
{
    // Ordered by Normalanzeige, so the levels print in rising order.
    Recordset rs = l.m_db.openSnapshot(
        QStringLiteral("SELECT * FROM Bericht4 WHERE ProtokollID = ?1 ORDER BY Normalanzeige"), {n});
    if (rs.RecordCount() == 0) {
        l.kopf(l.t(T::Blutdruck), QString(), n, QString());
        l.h += QStringLiteral("<p>%1</p>").arg(l.t(T::KeineDaten));
        return;
    }
    rs.MoveFirst();
    l.kopf(l.t(T::Blutdruck), QString(), rs["ProtokollID"], rs["ProtokollName"]);
    l.kundeUndGerät(rs);
    // The level is what the unit under test displays; rising and falling are
    // the correct values read on the working standard.
    l.h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                          "<tr><th rowspan=\"2\">%1</th><th colspan=\"2\">%2<br>%3</th><th rowspan=\"2\">%4</th></tr>"
                          "<tr><th>%5</th><th>%6</th></tr>")
               .arg(l.t(T::Normalanzeige).toHtmlEscaped(), l.t(T::RichtigerWert).toHtmlEscaped(),
                    l.t(T::NormalAnzeige).toHtmlEscaped(), l.t(T::MU).toHtmlEscaped(), l.t(T::Auf).toHtmlEscaped(),
                    l.t(T::Ab).toHtmlEscaped());
    // The field names are fetched once and looked up by name for each cell.
    const QStringList& namen = rs.fieldNames();
    for (const auto& z : rs.rows()) {
        l.h += QStringLiteral("<tr>");
        // This order must match the heading's columns: level, rising, falling, uncertainty.
        for (const char* spalte : {"Normalanzeige", "auf", "ab", "MU"})
            l.h += QStringLiteral("<td align=\"right\">%1</td>")
                       .arg(Layout::wert(z[namen.indexOf(QString::fromUtf8(spalte))]));
        l.h += QStringLiteral("</tr>");
    }
    l.h += QStringLiteral("</table>");
    l.h += QStringLiteral("<h3>%1</h3>").arg(l.t(T::Normal));
    l.paare({{l.t(T::NormalNr), Layout::e(rs["NormalNr_BD"])},
             {l.t(T::KennNr), Layout::e(rs["KennNr_BD"])},
             {l.t(T::KalibriertVon), Layout::datum(rs["kalibriertVon_BD"])},
             {l.t(T::KalibriertBis), Layout::datum(rs["kalibriertBis_BD"])},
             {l.t(T::KalScheinNr), Layout::e(rs["kalScheinNr_BD"])}});
}

}  // namespace

std::unique_ptr<QTextDocument> fnc_BerichtDokument(Datenbank& db, BerichtArt art, int32_t n, int sprache, int gKlasse)
{
    // One Layout per call, so each document starts from an empty `h`.
    Layout l(db, sprache);
    // The switch has no default, so a kind not listed leaves `h` empty and returns an empty
    // document.
    switch (art) {
    case BerichtArt::Deckblatt: deckblatt(l, n, gKlasse); break;
    case BerichtArt::Messergebnisse: messergebnisse(l, n, gKlasse); break;
    case BerichtArt::SecControl: secControl(l, n); break;
    case BerichtArt::Blutdruck: blutdruck(l, n); break;
    }
    auto doc = std::make_unique<QTextDocument>();
    // The same font that tabelle() measured with, so headings wrapped to fit break where they were
    // measured to.
    doc->setDefaultFont(berichtSchrift());
    doc->setHtml(l.h);
    return doc;
}

QString fnc_BerichtTitel(BerichtArt art, int sprache)
{
    // Any kind other than the first three gets the safety check's title.
    const T k = art == BerichtArt::Deckblatt        ? T::Deckblatt
                : art == BerichtArt::Messergebnisse ? T::Messergebnisse
                : art == BerichtArt::Blutdruck      ? T::Blutdruck
                                                    : T::SecControl;
    return QString::fromUtf8(sprache == 2 ? texte()[size_t(k)].en : texte()[size_t(k)].de);
}

QString fnc_SeitenMuster(int sprache)
{
    // The pattern keeps %1 and %2 for the caller to fill with the page and the page count.
    return QString::fromUtf8(sprache == 2 ? texte()[size_t(T::Seite)].en : texte()[size_t(T::Seite)].de);
}

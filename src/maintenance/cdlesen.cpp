// Reading an update disc and the rules its values must keep: the file is
// checked (a database of this program, of a known version, whole, every
// table and column of its version) and read once by the program's own
// columns; its rows' values are checked before anything is written.
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "calibration/kalibrierung.h"
#include "calibration/statmessen.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "masterdata/toleranzen.h"
#include "platform/numbers.h"
#include "texts/meldungen_maintenance.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <optional>

using namespace aktualisierung_intern;

bool fnc_TableSystemExists(Datenbank& live)
{
    try {
        if (!hatTabelle(live, QStringLiteral("main"), QStringLiteral("System")))
            return false;   // the older layout: no message
        live.openSnapshot(QStringLiteral("SELECT Version FROM main.System"));
        return true;
    } catch (const AppError& e) {
        melde(QStringLiteral("R_07"), e);   // a System without Version among them
        return false;
    }
}

namespace {

// Reads one of the disc's tables by the program's column names (those the
// disc has, under the disc's spelling); `ohne` are left out, `ordnung` sorts.
CDTabelle cdLesen(Datenbank& cd, const QString& tabelle, const QStringList& unsere, const QStringList& ohne = {},
                  const QString& ordnung = {})
{
    CDTabelle r;
    if (!hatTabelle(cd, QStringLiteral("main"), tabelle))
        return r;
    r.vorhanden = true;
    const QStringList da = spalten(cd, QStringLiteral("main"), tabelle);
    QStringList lesen;
    for (const QString& s : unsere) {
        const QString dort = gefunden(da, s);
        if (dort.isNull() || !gefunden(ohne, s).isNull())
            continue;
        r.spalten << s;
        lesen << dort;
    }
    if (r.spalten.isEmpty())
        return r;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(liste(lesen), q(tabelle));
    if (!ordnung.isEmpty() && !gefunden(da, ordnung).isNull())
        sql += QStringLiteral(" ORDER BY %1").arg(q(gefunden(da, ordnung)));
    const Recordset rs = cd.openSnapshot(sql);
    r.zeilen = rs.rows();
    return r;
}

}  // namespace

bool fnc_UpdateDateiLesen(const QString& pfad, const std::vector<SchemaSchritt>& schema, UpdateCDInhalt& inhalt)
{
    const QString name = QFileInfo(pfad).fileName();
    const int neueste = schema.back().version;
    std::unique_ptr<Datenbank> db;
    try {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("tamrix408: update disc %s: %s", qUtf8Printable(pfad), qUtf8Printable(f.errorString()));
            throw AppError(fehler::kDateiNichtGefunden, wText(MeldungWartung::DateiNichtLesbar));
        }
        if (!f.read(16).startsWith("SQLite format 3"))
            throw AppError(fehler::kDatenbankFehler, wText(MeldungWartung::KeineSqliteDatenbank));
        f.close();
        db = Datenbank::openReadOnly(pfad);
        // Nothing the file defines runs while it is read.
        db->execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
        const QString ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (ok != QLatin1String("ok")) {
            // The engine's finding for the log; the box says it in the program's words.
            qWarning("tamrix408: update disc %s: %s", qUtf8Printable(pfad), qUtf8Printable(ok));
            throw AppError(fehler::kDatenbankFehler, wText(MeldungWartung::DateiBeschädigt));
        }
        const QString kodierung = db->scalar(QStringLiteral("PRAGMA encoding")).toString();
        if (kodierung != QLatin1String("UTF-8"))
            throw AppError(fehler::kDatenbankFehler, wText(MeldungWartung::Zeichenkodierung, {kodierung}));
        if (!db->hasTable(QStringLiteral("System")) || db->userVersion() < 1)
            throw AppError(fehler::kDatenbankFehler, wText(MeldungWartung::KeineTabelleSystem));
    } catch (const AppError& e) {
        fnc_Meldung(MeldungWartung::UpdateFremdeDatei, name, beschreibung(e));
        return false;
    }
    if (!db->hasTable(QStringLiteral("ToDo"))) {
        fnc_Meldung(MeldungWartung::KeineUpdateDatenbank);
        return false;
    }
    inhalt.version = db->userVersion();
    if (inhalt.version > neueste) {
        fnc_Meldung(MeldungWartung::UpdateNeuereVersion, name, QString::number(inhalt.version),
                    QString::number(neueste));
        return false;
    }
    try {
        inhalt.code = db->scalar(QStringLiteral("SELECT Funktion FROM ToDo WHERE ja <> 0 ORDER BY rowid")).toString().trimmed();
    } catch (const AppError& e) {
        inhalt.code = QStringLiteral("? ") + beschreibung(e);
    }
    if (inhalt.code != QLatin1String("203") && inhalt.code != QLatin1String("301") && inhalt.code != QLatin1String("302")) {
        fnc_Meldung(MeldungWartung::UpdateUnbekannterCode, name, inhalt.code);
        inhalt.code.clear();
        return false;
    }

    try {
        // The disc holds every table and column of its version, as tables.
        std::vector<SchemaSchritt> bis;
        for (const SchemaSchritt& s : schema)
            if (s.version <= inhalt.version)
                bis.push_back(s);
        auto seine = frischeDatenbank(bis);
        for (const QString& t : seine->tableNames()) {
            if (!hatTabelle(*db, QStringLiteral("main"), t)) {
                fnc_Meldung(MeldungWartung::UpdateTabelleFehlt, name, t, QString::number(inhalt.version));
                return false;
            }
            const QStringList da = spalten(*db, QStringLiteral("main"), t);
            for (const QString& s : seine->columnNames(t))
                if (gefunden(da, s).isNull()) {
                    fnc_Meldung(MeldungWartung::UpdateSpalteFehlt, name, t, s);
                    return false;
                }
        }
        if (hatTabelle(*db, QStringLiteral("main"), kNkNeu)) {
            const QStringList da = spalten(*db, QStringLiteral("main"), kNkNeu);
            for (const QString& s : kNkSpalten)
                if (gefunden(da, s).isNull()) {
                    fnc_Meldung(MeldungWartung::UpdateSpalteFehlt, name, kNkNeu, s);
                    return false;
                }
        }

        // What the disc brings, by the program's own columns.
        auto unsere = frischeDatenbank(schema);
        inhalt.kalibrierung = cdLesen(*db, kNkNeu, kNkSpalten);
        if (hatTabelle(*unsere, QStringLiteral("main"), kHk))
            inhalt.hebelarm = cdLesen(*db, kHk, unsere->columnNames(kHk), {QStringLiteral("ID"), QStringLiteral("NK_ID")},
                                      QStringLiteral("ID"));
        QStringList eigene = fnc_UpdateTabellenDerCD();
        eigene << QStringLiteral("System") << QStringLiteral("Toleranzen");
        inhalt.tabellen.clear();
        for (const QString& t : eigene) {
            if (!hatTabelle(*unsere, QStringLiteral("main"), t))
                continue;
            // The bands in the order the verdict walks them (by their key).
            const bool band = t == kMuLeistung || t == kMuDrehzahl;
            inhalt.tabellen.emplace_back(t, cdLesen(*db, t, unsere->columnNames(t), {},
                                                    band ? QStringLiteral("ID") : QString()));
        }
    } catch (const AppError& e) {
        fnc_Meldung(MeldungWartung::UpdateFremdeDatei, name, beschreibung(e));
        return false;
    }
    return true;
}

namespace {

// What a column of the disc must hold: the form the program reads it in.
enum class WertArt {
    Zahl,       // an integer or real, finite
    Ganzzahl,   // a whole number (an integer, or a real without fraction)
    Datum,      // a text in a stored date form (ISO, dd.MM.yyyy)
    Text,       // a text or a number (the readers take it as text; NULL stops them)
};

struct Regel {
    const char* tabelle;
    const char* spalte;
    WertArt art;
    bool leerErlaubt;        // NULL has a meaning the program handles
    double min = -HUGE_VAL;
    bool minOffen = false;   // min itself is not allowed
    double max = HUGE_VAL;
};

// The columns of the disc's own rows that the program reads, and what they
// must hold to be read: the working standard's calibration (the main window,
// the static correction), the lever-arm records (the due date, the history),
// the uncertainty bands (the verdict) and, on path 203, the settings row (the
// start) and the tolerances (the measuring window). The report work tables
// are emptied before each use; nothing reads a disc's rows there.
const std::vector<Regel>& regeln()
{
    static const std::vector<Regel> r = {
        {"Normalkalibrierdaten_neu", "SerienNr", WertArt::Text, false},
        {"Normalkalibrierdaten_neu", "Normal", WertArt::Text, false},
        // An empty date keeps the current calibration (no new one is taken).
        {"Normalkalibrierdaten_neu", "kalibriertVon", WertArt::Datum, true},
        {"Normalkalibrierdaten_neu", "kalibriertBis", WertArt::Datum, true},
        // What the static correction can take (the rig's sample and frame
        // sizes, see calibration/statmessen.h): the zero within a sample's
        // range, the gains within a difference of two samples, the scale
        // factor as the "w" frame carries it.
        {"Normalkalibrierdaten_neu", "Offset", WertArt::Zahl, false, kNormalOffsetMin, false, kNormalOffsetMax},
        {"Normalkalibrierdaten_neu", "Gain_R", WertArt::Zahl, false, kNormalGainMin, false, kNormalGainMax},
        {"Normalkalibrierdaten_neu", "Gain_L", WertArt::Zahl, false, kNormalGainMin, false, kNormalGainMax},
        {"Normalkalibrierdaten_neu", "VK1_R", WertArt::Zahl, false, kNormalVK1Min, false, kNormalVK1Max},
        {"Normalkalibrierdaten_neu", "VK1_L", WertArt::Zahl, false, kNormalVK1Min, false, kNormalVK1Max},
        // Up to the largest spread a lever-arm sample set can show
        // (calibration/kalibrierung.h): a higher limit lets every spread pass.
        {"Normalkalibrierdaten_neu", "GrenzwStreubreite", WertArt::Zahl, false, 0, false, kGrenzwStreubreiteMax},
        // Read as a 16-bit count of readings per side.
        {"Normalkalibrierdaten_neu", "AnzahlStreu", WertArt::Ganzzahl, false, 1, false, 32767},
        {"Hebelarmkalibrierung", "Prdatum", WertArt::Datum, false},
        {"Hebelarmkalibrierung", "Erdschwere", WertArt::Zahl, false, 0, true},
        {"Hebelarmkalibrierung", "Rechts", WertArt::Zahl, false},
        {"Hebelarmkalibrierung", "Links", WertArt::Zahl, false},
        {"Hebelarmkalibrierung", "Streu_R", WertArt::Zahl, false, 0},
        {"Hebelarmkalibrierung", "Streu_L", WertArt::Zahl, false, 0},
        // Bounds ascend (checked below); an uncertainty is a percentage, in
        // the first power band an amount in W.
        {"MU_Leistung", "Bis", WertArt::Zahl, false, 0, true},
        {"MU_Leistung", "MU", WertArt::Zahl, false, 0, false, 100},
        {"MU_Drehzahl", "Bis", WertArt::Zahl, false, 0, true},
        {"MU_Drehzahl", "MU", WertArt::Zahl, false, 0, false, 100},
        // The start reads these by position; NULL is read as 10 and 0.
        {"System", "Firmenname", WertArt::Text, false},
        {"System", "Produktname", WertArt::Text, false},
        {"System", "KalEinlaufMin", WertArt::Ganzzahl, false, -32768, false, 32767},
        {"System", "Einlzeit2", WertArt::Zahl, true},
        {"System", "Sprache", WertArt::Ganzzahl, false, -32768, false, 32767},
        {"System", "EinlW", WertArt::Zahl, true},
        // What the tolerance window takes: a percent and a minimum in W
        // from 0 to 20 (wider ones let nearly every power step pass), a
        // speed deviation from 0 up to what the verdict and the reports read
        // as their 16-bit whole number.
        {"Toleranzen", "Prozent", WertArt::Zahl, false, 0, false, kToleranzProzentMax},
        {"Toleranzen", "Watt", WertArt::Zahl, false, 0, false, kToleranzWattMax},
        {"Toleranzen", "GrenzAbw", WertArt::Zahl, false, 0, false, kToleranzGrenzAbwMax},
    };
    return r;
}

bool istZahl(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return true;
    case QMetaType::Double: return std::isfinite(v.toDouble());
    default: return false;
    }
}

// A number of a message in the regional format; beyond what a box could
// show, in exponent form.
QString zahlText(double wert)
{
    if (!std::isfinite(wert) || std::fabs(wert) >= 1e15)
        return QString::number(wert, 'g', 6).replace(QLatin1Char('.'), fnc_RegionalDezimal());
    // The shortest digits that read back as the value (1677721.6, not
    // 1677721.6000000001).
    if (wert == 0)
        return QStringLiteral("0");
    return QString::number(wert, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), fnc_RegionalDezimal());
}

QString wertText(const QVariant& v, int sprache)
{
    using K = MeldungWartung;
    if (!v.isValid() || v.isNull())
        return meldungsText(meldungsZeile(K::WertLeer), sprache);
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return meldungsText(meldungsZeile(K::WertBinär), sprache, {QString::number(v.toByteArray().size())});
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return zahlText(v.toDouble());
    default: return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    }
}

// What a rule expects, in words.
QString erwartetText(const Regel& r, int sprache)
{
    using K = MeldungWartung;
    auto text = [&](K k, const QStringList& a = {}) { return meldungsText(meldungsZeile(k), sprache, a); };
    switch (r.art) {
    case WertArt::Text: return text(K::ErwartetText);
    case WertArt::Datum: return text(K::ErwartetDatum);
    case WertArt::Ganzzahl: return text(K::ErwartetGanzzahl, {zahlText(r.min), zahlText(r.max)});
    case WertArt::Zahl: break;
    }
    const bool unten = std::isfinite(r.min), oben = std::isfinite(r.max);
    if (unten && oben)
        return text(K::ErwartetZahlBereich, {zahlText(r.min), zahlText(r.max)});
    if (unten)
        return text(r.minOffen ? K::ErwartetZahlÜber : K::ErwartetZahlAb, {zahlText(r.min)});
    return text(K::ErwartetZahl);
}

bool wertGültig(const Regel& r, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return r.leerErlaubt;
    switch (r.art) {
    // A number is stored as its text by the program's text columns.
    case WertArt::Text: return v.typeId() == QMetaType::QString || istZahl(v);
    case WertArt::Datum:
        // An empty text is an empty date, as NULL is.
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return r.leerErlaubt;
        return v.typeId() == QMetaType::QString && leseDatum(v).isValid();
    case WertArt::Zahl:
    case WertArt::Ganzzahl: break;
    }
    if (!istZahl(v))
        return false;
    const double d = v.toDouble();
    if (r.art == WertArt::Ganzzahl && d != std::floor(d))
        return false;
    if (d < r.min || (r.minOffen && d == r.min) || d > r.max)
        return false;
    return true;
}

// One bad value: the refusal names the table, column and row (counted from
// 1 in the order the program reads the rows).
struct WertFehler {
    QString tabelle, spalte;
    int zeile = 0;
    QVariant wert;
    std::function<QString(int sprache)> erwartet;
};

void meldeWert(const QString& name, const WertFehler& f)
{
    const MeldungZeile& z = meldungsZeile(MeldungWartung::UpdateWertUngültig);
    const int sprache = meldungsSprache(z, gSprache);
    gFehlerNr = fehler::kTypUnvertraeglich;
    gFehlerText = QStringLiteral("%1.%2[%3]").arg(f.tabelle, f.spalte).arg(f.zeile);
    if (sprache == 0)
        return;
    fnc_Meldung(z, {name, f.tabelle, f.spalte, QString::number(f.zeile), wertText(f.wert, sprache),
                    f.erwartet(sprache)});
}

std::optional<WertFehler> wertePrüfen(const QString& tabelle, const CDTabelle& t)
{
    for (const Regel& r : regeln()) {
        if (tabelle.compare(QString::fromUtf8(r.tabelle), Qt::CaseInsensitive) != 0)
            continue;
        const int spalte = int(t.spalten.indexOf(QString::fromUtf8(r.spalte)));
        if (spalte < 0)
            continue;
        for (size_t i = 0; i < t.zeilen.size(); ++i) {
            const QVariant& v = t.zeilen[i][spalte];
            if (!wertGültig(r, v))
                return WertFehler{tabelle, QString::fromUtf8(r.spalte), int(i + 1), v,
                                  [r](int sprache) { return erwartetText(r, sprache); }};
        }
    }
    // Bands: each bound above the one before, so that every band can match.
    if (tabelle == kMuLeistung || tabelle == kMuDrehzahl) {
        const int spalte = int(t.spalten.indexOf(QStringLiteral("Bis")));
        for (size_t i = 1; spalte >= 0 && i < t.zeilen.size(); ++i) {
            const double vorher = t.zeilen[i - 1][spalte].toDouble();
            if (t.zeilen[i][spalte].toDouble() <= vorher)
                return WertFehler{tabelle, QStringLiteral("Bis"), int(i + 1), t.zeilen[i][spalte],
                                  [vorher](int sprache) {
                                      return meldungsText(meldungsZeile(MeldungWartung::ErwartetAufsteigend), sprache,
                                                          {zahlText(vorher)});
                                  }};
        }
    }
    return std::nullopt;
}

}  // namespace

QString fnc_UpdatePfad(Datenbank& live, const QString& code)
{
    return code == QLatin1String("203") && !fnc_TableSystemExists(live) ? QStringLiteral("203") : QStringLiteral("301");
}

bool fnc_UpdateWertePrüfen(const QString& name, const UpdateCDInhalt& inhalt, const QDate& heute, const QString& pfad)
{
    std::vector<std::pair<QString, const CDTabelle*>> tabellen{{kNkNeu, &inhalt.kalibrierung}, {kHk, &inhalt.hebelarm}};
    for (const auto& [n, t] : inhalt.tabellen) {
        // The settings row and the tolerances of the disc are taken on path
        // 203 only; path 301 keeps the live ones and never reads the disc's.
        const bool nur203 = n.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0
            || n.compare(QStringLiteral("Toleranzen"), Qt::CaseInsensitive) == 0;
        if (nur203 && pfad != QLatin1String("203"))
            continue;
        tabellen.emplace_back(n, &t);
    }
    for (const auto& [n, t] : tabellen) {
        if (!t->vorhanden)
            continue;
        if (const auto f = wertePrüfen(n, *t)) {
            meldeWert(name, *f);
            return false;
        }
    }

    // The calibration's validity: after its own start, and not further ahead
    // than a calibration can be valid (a slip like 2099 for 2029 would lock
    // out every later calibration).
    const CDTabelle& k = inhalt.kalibrierung;
    const int vonSpalte = int(k.spalten.indexOf(QStringLiteral("kalibriertVon")));
    const int bisSpalte = int(k.spalten.indexOf(QStringLiteral("kalibriertBis")));
    const int serieSpalte = int(k.spalten.indexOf(QStringLiteral("SerienNr")));
    const QDate grenze = heute.addYears(10);
    for (size_t i = 0; bisSpalte >= 0 && i < k.zeilen.size(); ++i) {
        const QDate bis = leseDatum(k.zeilen[i][bisSpalte]);
        if (!bis.isValid())
            continue;
        const QDate von = vonSpalte >= 0 ? leseDatum(k.zeilen[i][vonSpalte]) : QDate();
        using K = MeldungWartung;
        K grund;
        QString datum;
        if (von.isValid() && bis < von) {
            grund = K::KalibrierungVorBeginn;
            datum = fnc_RegionalDatum(von);
        } else if (bis > grenze) {
            grund = K::KalibrierungZuWeit;
            datum = fnc_RegionalDatum(heute);
        } else {
            continue;
        }
        const MeldungZeile& z = meldungsZeile(K::UpdateKalibrierungUngültig);
        gFehlerNr = fehler::kUngueltigesArgument;
        gFehlerText = QStringLiteral("%1.kalibriertBis[%2]").arg(kNkNeu).arg(i + 1);
        if (const int sprache = meldungsSprache(z, gSprache); sprache != 0)
            fnc_Meldung(z, {name, serieSpalte >= 0 ? k.zeilen[i][serieSpalte].toString() : QString(),
                            fnc_RegionalDatum(bis), meldungsText(meldungsZeile(grund), sprache, {datum})});
        return false;
    }
    return true;
}

/*
 * Computes the main window's decisions without any window, and loads calibration rows into the
 * program-wide state. fnc_HebelarmStand derives the due date and bar from two dates.
 * fnc_NächsterSchrittNehmen and fnc_TestStartEntscheiden turn codes and answers into an enum that
 * the window acts on. The loaders read one row through Datenbank::openSnapshot and write globals.
 * fnc_NormalkalibrierdatenLaden wraps each field in a step for fnc_SchritteAusführen, so a missing
 * column skips only that field. Globals set by earlier steps keep their values when a later step
 * fails.
 */
#include "shell/desktoplogic.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "kernel/state.h"
#include <algorithm>

// ---- Lever-arm calibration due date --------------------------------------------

HebelarmStand fnc_HebelarmStand(const QDate& kalibriert, const QDate& heute)
{
    // An invalid calibration date returns this default: empty due date, zero period, bar 0 and not
    // overdue.
    HebelarmStand s;
    if (!kalibriert.isValid())
        return s;
    s.fällig = kalibriert.addMonths(6);
    // Example: calibrated 1 Mar, due 1 Sep, gives a period of 184 days (31+30+31+30+31+31).
    s.periode = CInt(double(kalibriert.daysTo(s.fällig)));   // days as a 16-bit value
    // Held within the period before it is narrowed, so that a calibration
    // decades ago gives a full bar and not an overflow.
    const long long vergangen = std::clamp<long long>(kalibriert.daysTo(heute), 0, s.periode);
    s.vergangen = CInt(double(vergangen));
    // The guard on a zero period gives 0 instead of a division by zero.
    s.wert = s.periode > 0 ? float(double(s.vergangen) * 100.0 / double(s.periode)) : 0.0f;
    // Overdue only strictly after the due date: on the due date itself the bar is 100 but nothing
    // is overdue.
    s.überfällig = heute > s.fällig;
    return s;
}

// ---- Next-step dispatcher --------------------------------------------------------

DesktopSchritt fnc_NächsterSchrittNehmen(int& code)
{
    // The code is copied and cleared before the switch, so an unknown code also ends as
    // kSchrittKeiner.
    const int c = code;
    code = kSchrittKeiner;
    switch (c) {
    case kSchrittGerät: return DesktopSchritt::Gerät;
    case kSchrittRezept: return DesktopSchritt::Rezept;
    case kSchrittStatMessen: return DesktopSchritt::StatMessen;
    case kSchrittMessen: return DesktopSchritt::Messen;
    case kSchrittBericht: return DesktopSchritt::Bericht;
    default: return DesktopSchritt::Keiner;
    }
}

// ---- Test start -------------------------------------------------------------------

TestStartEntscheidung fnc_TestStartEntscheiden(int eingelaufen, int drehrichtung, int sprache, int antwort)
{
    TestStartEntscheidung e;
    // Only languages 1 and 2 get the question; for any other value the answer is ignored.
    const bool sprachGewählt = sprache == 1 || sprache == 2;
    if (eingelaufen == 0 && sprachGewählt) {
        e.frage = true;
        // Only mb::No cancels; any other answer goes on as Yes.
        if (antwort == mb::No) {
            e.weg = TestStartWeg::Abbrechen;
            return e;
        }
    }
    // Checked whether or not the running-in is over: the running-in may have
    // run with a direction that was cancelled afterwards.
    if (drehrichtung == kDrehrichtungKeine) {
        // The warning shows only for languages 1 and 2; other languages go straight to the
        // direction dialog without it.
        e.warnung = sprachGewählt;
        e.weg = TestStartWeg::Drehrichtung;
        return e;
    }
    e.weg = TestStartWeg::StatMessen;
    return e;
}

// ---- Serial-number query of the rig ------------------------------------------------

QString fnc_SeriennummerAusAntwort(const QByteArray& antwort)
{
    // fromLatin1 maps each byte to exactly one character, so no byte can fail to decode.
    QString s = QString::fromLatin1(antwort);
    // Every code up to 0x20 counts as edge, which covers control bytes and spaces. Blanks inside
    // stay: "\r\n AB 12\r\n" gives "AB 12".
    auto rand = [](QChar c) { return c.unicode() <= 0x20; };
    while (!s.isEmpty() && rand(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && rand(s.back()))
        s.chop(1);
    return s;
}

// ---- Load steps ------------------------------------------------------------------------

std::optional<AppError> fnc_SchritteAusführen(const std::vector<std::function<void()>>& schritte)
{
    // Steps run strictly in order, and each step writes its own target, so the ones before a
    // failing step keep their effect.
    for (const auto& schritt : schritte) {
        try {
            schritt();
        } catch (const AppError& e) {
            if (e.nummer() == fehler::kElementNichtGefunden)
                continue;
            return e;
        } catch (const std::exception& e) {
            // Other standard exceptions become a kDatenbankFehler carrying their what() text;
            // exceptions of other types pass through uncaught.
            return AppError(fehler::kDatenbankFehler, QString::fromLocal8Bit(e.what()));
        }
    }
    return std::nullopt;
}

namespace {

QString alsText(const QVariant& v)
{
    if (v.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
    return v.toString();
}

// Unlike alsText, a non-null value that does not convert also raises; "abc", for example, gives a
// type mismatch.
double alsZahl(const QVariant& v)
{
    if (v.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
    return d;
}

int als16Bit(const QVariant& v) { return CInt(alsZahl(v)); }

}  // namespace

bool fnc_NormalkalibrierdatenLaden(Datenbank& db, const std::optional<QString>& serienNr)
{
    // The newest row is the one with the highest key (position 0), whatever
    // order the rows are stored in.
    const Recordset rs =
        serienNr ? db.openSnapshot(QStringLiteral("SELECT * FROM Normalkalibrierdaten WHERE SerienNr = ?1"
                                                  " ORDER BY 1 DESC LIMIT 1"),
                                   {*serienNr})
                 : db.openSnapshot(QStringLiteral("SELECT * FROM Normalkalibrierdaten ORDER BY 1 DESC LIMIT 1"));
    // This returns before any step is built, so no global is touched when there is no row.
    if (rs.RecordCount() <= 0)
        return false;
    std::vector<std::function<void()>> schritte;
    if (!serienNr)
        schritte.push_back([&] { gNormalSerienNr = alsText(rs.field(1)); });
    schritte.push_back([&] { gNormal = alsText(rs.field(2)); });
    // gKalibriertBis takes the raw variant, Null included, with no step of its own that can fail.
    schritte.push_back([&] { gKalibriertBis = rs.field(4); });
    schritte.push_back([&] { gOffset = alsZahl(rs.field(6)); });
    schritte.push_back([&] { gGain_R = alsZahl(rs.field(7)); });
    schritte.push_back([&] { gGain_L = alsZahl(rs.field(8)); });
    schritte.push_back([&] { gGrenzwStreubreite = alsZahl(rs.field(12)); });
    schritte.push_back([&] { gAnzahlStreu = als16Bit(rs.field(13)); });
    if (auto fehler = fnc_SchritteAusführen(schritte))
        throw *fehler;
    return true;
}

bool fnc_NormalkalibrierdatenLadenEP(Datenbank& db)
{
    // The first row by rowid is used, not the highest key that fnc_NormalkalibrierdatenLaden
    // takes.
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT SerienNr, Normal, kalibriertBis FROM Normalkalibrierdaten ORDER BY rowid LIMIT 1"));
    if (rs.RecordCount() <= 0)
        return false;
    gNormalSerienNr = alsText(rs.field(QStringLiteral("SerienNr")));
    gNormal = alsText(rs.field(QStringLiteral("Normal")));
    gKalibriertBis = rs.field(QStringLiteral("kalibriertBis"));
    return true;
}

bool fnc_HebelarmkalibrierungLaden(Datenbank& db)
{
    const Recordset rs =
        db.openSnapshot(QStringLiteral("SELECT * FROM Hebelarmkalibrierung ORDER BY 1 DESC LIMIT 1"));
    if (rs.RecordCount() <= 0)
        return false;
    // A Null and an unreadable date raise different errors, checked in that order.
    const QVariant v = rs.field(2);
    if (v.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
    const QDate d = leseDatum(v);
    if (!d.isValid())
        throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
    gHebelarmKalDatum = d;
    // The same six-month rule as fnc_HebelarmStand, so the due date here matches the bar's.
    gHebelarmKalFällig = d.addMonths(6);
    return true;
}

QString fnc_KalibriertBisText()
{
    // A Null or invalid variant gives empty text. A value that leseDatum cannot read as a date is
    // shown as it is stored.
    if (gKalibriertBis.isNull() || !gKalibriertBis.isValid())
        return QString();
    const QDate d = leseDatum(gKalibriertBis);
    return d.isValid() ? fnc_RegionalDatum(d) : gKalibriertBis.toString();
}

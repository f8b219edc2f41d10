#include "masterdata/toleranzen.h"
#include <cmath>

QString fnc_KlasseMedizin(int sprache)
{
    return sprache == 1 ? QStringLiteral("Medizinische Geräte") : sprache == 2 ? QStringLiteral("Medical Devices") : QString();
}

QString fnc_KlasseStationär(int sprache)
{
    return sprache == 1   ? QStringLiteral("Stationäre Trainingsgeräte")
           : sprache == 2 ? QStringLiteral("Stationary Devices")
                          : QString();
}

QString fnc_ToleranzZahlText(double wert)
{
    // Example: 5.0 gives "5" and 2.5 gives "2,5". Non-finite values and whole values of 1e15 or
    // more take the 'g' path, with 15 significant digits.
    if (std::isfinite(wert) && wert == std::floor(wert) && std::fabs(wert) < 1e15)
        return QString::number(qlonglong(wert));
    QString s = QString::number(wert, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

std::vector<ToleranzEintrag> fnc_ToleranzListe(Datenbank& db, int sprache)
{
    auto rs = db.openSnapshot(QStringLiteral(
        "SELECT ID, Bezeichnung, Prozent, Watt, GrenzAbw FROM Toleranzen ORDER BY Bezeichnung, ID"));
    // Language 2 gets "rpm"; every other language, including values other than 1, gets "1/min".
    const QString einheit = sprache == 2 ? QStringLiteral(" rpm)") : QStringLiteral(" 1/min)");
    std::vector<ToleranzEintrag> r;
    for (const auto& z : rs.rows()) {
        // A Null column shows as empty text. Example: name "A" with 5, 3 and 2.5 gives "A   (5% ;
        // 3W ; 2,5 1/min)"; with Watt Null it gives "A   (5% ; W ; 2,5 1/min)".
        auto zahl = [](const QVariant& v) { return v.isNull() ? QString() : fnc_ToleranzZahlText(v.toDouble()); };
        r.push_back({int32_t(z.at(0).toLongLong()),
                     z.at(1).toString() + QStringLiteral("   (") + zahl(z.at(2)) + QStringLiteral("% ; ") +
                         zahl(z.at(3)) + QStringLiteral("W ; ") + zahl(z.at(4)) + einheit});
    }
    return r;
}

std::optional<Toleranz> fnc_ToleranzLesen(Datenbank& db, int32_t id)
{
    auto rs = db.openSnapshot(QStringLiteral("SELECT ID, Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren"
                                             " FROM Toleranzen WHERE ID = ?1"),
                              {id});
    if (rs.RecordCount() != 1)
        return std::nullopt;
    const auto& z = rs.rows().front();
    return Toleranz{int32_t(z.at(0).toLongLong()), z.at(1).toString(), z.at(2).toDouble(), z.at(3).toDouble(),
                    z.at(4).toDouble(), z.at(5).toString(), z.at(6).toString()};
}

bool fnc_ToleranzNameVorhanden(Datenbank& db, const QString& name)
{
    // There is no key to exclude, so in a change dialog the tolerance's own row counts as a match
    // for its current name.
    return db.scalar(QStringLiteral("SELECT count(*) FROM Toleranzen WHERE Bezeichnung = ?1"), {name}).toInt() > 0;
}

int32_t fnc_ToleranzEinfügen(Datenbank& db, const Toleranz& t)
{
    db.execute(QStringLiteral("INSERT INTO Toleranzen (Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
               {t.bezeichnung, t.prozent, t.watt, t.grenzAbw, t.gKlasse, t.messverfahren});
    return int32_t(db.lastInsertId());
}

void fnc_ToleranzÄndern(Datenbank& db, int32_t id, const Toleranz& t)
{
    db.execute(QStringLiteral("UPDATE Toleranzen SET Bezeichnung = ?1, Prozent = ?2, Watt = ?3, GrenzAbw = ?4,"
                              " GKlasse = ?5, Messverfahren = ?6 WHERE ID = ?7"),
               {t.bezeichnung, t.prozent, t.watt, t.grenzAbw, t.gKlasse, t.messverfahren, id});
}

int fnc_ToleranzVerwendungen(Datenbank& db, int32_t id)
{
    int n = 0;
    for (const char* tabelle : {"Rezeptnamen", "EP_Rezeptnamen"}) {
        const QString t = QString::fromUtf8(tabelle);
        // Only tables that exist and have a ToleranzID column (name compared case-insensitively)
        // are counted. The table name placed into the SQL comes only from the fixed list above.
        if (db.hasTable(t) && db.columnNames(t).contains(QStringLiteral("ToleranzID"), Qt::CaseInsensitive))
            n += db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ToleranzID = ?1").arg(t), {id}).toInt();
    }
    return n;
}

void fnc_ToleranzLöschen(Datenbank& db, int32_t id)
{
    // Deletes regardless of references; the count of recipe rows referring to a tolerance is the
    // separate fnc_ToleranzVerwendungen.
    db.execute(QStringLiteral("DELETE FROM Toleranzen WHERE ID = ?1"), {id});
}

// ---- Numbers ------------------------------------------------------------------

namespace {

// Splits a typed number into sign, whole digits and decimal digits.
bool zerlege(const QString& text, bool& negativ, QString& ganz, QString& bruch)
{
    // A valid input is an optional sign, ASCII digits, at most one comma or point, and ASCII
    // digits, with nothing left over. At least one digit is required, and the whole part must have
    // fewer than 15 digits. Example: " -3,25 " gives negativ, "3" and "25"; ",5" gives "" and "5";
    // "5," is accepted; "-", "1e3" and "1.2.3" are rejected.
    const QString s = text.trimmed();
    int i = 0;
    negativ = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        negativ = s[i] == QLatin1Char('-');
        ++i;
    }
    ganz.clear();
    bruch.clear();
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
        ganz += s[i++];
    if (i < s.size() && (s[i] == QLatin1Char(',') || s[i] == QLatin1Char('.'))) {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
            bruch += s[i++];
    }
    return i == s.size() && (!ganz.isEmpty() || !bruch.isEmpty()) && ganz.size() < 15;
}

}  // namespace

bool fnc_LeseToleranzZahl(const QString& text, double& wert)
{
    bool negativ;
    QString ganz, bruch;
    if (!zerlege(text, negativ, ganz, bruch))
        return false;
    bool ok = false;
    // Empty parts become "0". For example, ",5" is read as "0.5" and "5," as "5.0". The sign is
    // applied afterwards.
    const double v = (ganz.isEmpty() ? QStringLiteral("0") : ganz).append(QLatin1Char('.')).append(bruch.isEmpty() ? QStringLiteral("0") : bruch).toDouble(&ok);
    if (!ok)
        return false;
    wert = negativ ? -v : v;
    return true;
}

bool fnc_ZehntelGerundet(const QString& text, long long& zehntel)
{
    bool negativ;
    QString ganz, bruch;
    if (!zerlege(text, negativ, ganz, bruch))
        return false;
    // zerlege allows fewer than 15 whole digits, so z * 10 plus one digit stays far inside long
    // long.
    long long z = ganz.isEmpty() ? 0 : ganz.toLongLong();
    const int erste = bruch.isEmpty() ? 0 : bruch.at(0).digitValue();
    z = z * 10 + erste;
    // The digits after the tenth decide: below one half down, above up,
    // exactly one half to the even tenth.
    const QString rest = bruch.mid(1);
    if (!rest.isEmpty()) {
        const int h = rest.at(0).digitValue();
        bool mehrAlsNull = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0'))
                mehrAlsNull = true;
        // The tie test looks at the parity of z, the number of tenths so far. Example: 5,25 gives
        // z 52, h 5 and nothing after it, so it stays 52; 5,35 gives 53, which is odd, so it
        // becomes 54; 5,251 becomes 53. Rounding works on the magnitude, so -5,35 becomes -54.
        if (h > 5 || (h == 5 && mehrAlsNull) || (h == 5 && !mehrAlsNull && (z % 2) == 1))
            ++z;
    }
    zehntel = negativ ? -z : z;
    return true;
}

// Example with a threshold of 10: "12,34" gives 123 tenths, with n 12 and d 3, which yields
// "12,5". "12,8" gives "13,0", "12,2" gives "12,0" and "9,34" gives "9,3". The threshold is
// compared with the magnitude, so negative values snap the same way.
QString fnc_ToleranzRunden(const QString& text, int schwelle)
{
    long long z = 0;
    if (!fnc_ZehntelGerundet(text, z))
        throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
    const bool negativ = z < 0;
    const long long a = negativ ? -z : z;
    long long n = a / 10;
    const long long d = a % 10;
    const QString vz = negativ ? QStringLiteral("-") : QString();
    // A zero tenth returns the whole number without ",0", even from the threshold up. Only values
    // that are actually snapped are written "n,0".
    if (d == 0)
        return vz + QString::number(n);
    if (schwelle <= 0 || n < schwelle)
        return vz + QString::number(n) + QLatin1Char(',') + QString::number(d);
    if (d <= 2)
        return vz + QString::number(n) + QStringLiteral(",0");
    if (d <= 7)
        return vz + QString::number(n) + QStringLiteral(",5");
    return vz + QString::number(n + 1) + QStringLiteral(",0");
}

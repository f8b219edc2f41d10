#include "measurement/urteil.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "texts/texttable.h"
#include <cmath>

namespace {
[[noreturn]] void keineZahl(const QString& text)
{
    throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Typen unverträglich: \"%1\"").arg(text));
}

[[noreturn]] void überlauf()
{
    throw AppError(fehler::kUeberlauf, QStringLiteral("Überlauf"));
}

// Whole hundredths of a value read in whole hundredths.
long long inHundertsteln(double wert)
{
    if (!std::isfinite(wert) || std::fabs(wert) > 1e12)
        überlauf();
    return std::llround(wert * 100.0);
}

// The comparison works on exact decimals: the readings are whole hundredths,
// the tolerance and the band percentages carry the few decimals they were
// typed with. Everything is counted in units of 1e-13 (a hundredth times
// 1e-11), so that products of a reading and a percentage stay whole numbers
// and a third or fourth decimal of an uncertainty or a limit is never
// rounded away before the comparison.
using Exakt = __int128;
constexpr long long kMilliardstel = 1'000'000'000;       // a value in 1e-9
constexpr long long kEinheitenJeHundertstel = 100'000'000'000LL;   // 1e11 units of 1e-13

// A value of the tolerance or of a band table in billionths, from its
// decimal text (so 1.275 is 1275000000, not the binary neighbour).
Exakt inMilliardsteln(double wert)
{
    if (!std::isfinite(wert) || std::fabs(wert) >= 1e12)
        überlauf();
    const QString s = QString::number(std::fabs(wert), 'f', 9);
    const qsizetype punkt = s.indexOf(QLatin1Char('.'));
    Exakt n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (i != punkt)
            n = n * 10 + (s.at(i).unicode() - '0');
    if (punkt < 0)
        n *= kMilliardstel;
    return wert < 0 ? -n : n;
}

// Units of 1e-13 back to a number, for the display and the tests.
double alsZahl(Exakt einheiten) { return double(einheiten) / 1e13; }
// Units of 1e-13 rounded to whole hundredths (halves away from zero).
long long alsHundertstel(Exakt einheiten)
{
    const Exakt halb = kEinheitenJeHundertstel / 2;
    const Exakt r = einheiten >= 0 ? (einheiten + halb) / kEinheitenJeHundertstel
                                   : -((-einheiten + halb) / kEinheitenJeHundertstel);
    return (long long)r;
}

struct Band {
    bool gefunden = false;
    bool ersteZeile = false;
    double unsicherheit = 0;   // W (first power row) or percent
};

Band suche(const std::vector<MUBand>& bänder, double soll)
{
    Band b;
    for (size_t i = 0; i < bänder.size(); ++i) {
        const QVariant& grenze = bänder[i].obergrenze;
        if (grenze.isNull() || grenze.toString().trimmed().isEmpty())
            continue;
        if (soll <= grenze.toDouble()) {
            if (bänder[i].unsicherheit.isNull())
                throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Unzulässige Verwendung von Null"));
            b.gefunden = true;
            b.ersteZeile = i == 0;
            b.unsicherheit = bänder[i].unsicherheit.toDouble();
            return b;
        }
    }
    return b;
}
}  // namespace

bool fnc_IstLeistungsschritt(const QString& messArt)
{
    return fnc_MessartAusText(messArt) == 1;
}

Toleranzwerte fnc_ToleranzAusZeile(const QVariant& prozent, const QVariant& watt, const QVariant& grenzAbw)
{
    auto zahl = [](const QVariant& v) {
        if (v.isNull() || !v.isValid())
            throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Unzulässige Verwendung von Null"));
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || std::isnan(d))
            keineZahl(v.toString());
        return d;
    };
    Toleranzwerte t;
    t.prozent = zahl(prozent);
    t.watt = zahl(watt);
    t.grenzAbw = CInt(zahl(grenzAbw));
    return t;
}

std::optional<MessToleranz> fnc_MessToleranzLesen(Datenbank& db, int32_t toleranzID)
{
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT Bezeichnung, Prozent, Watt, GrenzAbw FROM Toleranzen WHERE ID = ?1"), {toleranzID});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return MessToleranz{rs.field(0).toString(), fnc_ToleranzAusZeile(rs.field(1), rs.field(2), rs.field(3))};
}

double fnc_HundertstelLesen(const QString& text)
{
    // Through the number service, as a box's text: the regional format with
    // its group separators, and a text of another locale to the same value.
    const auto v = fnc_ZahlLesen(text);
    if (!v)
        keineZahl(text);
    QString s = QString::number(*v * 100.0, 'g', 15);
    s.replace('.', fnc_RegionalDezimal());
    // Whole hundredths under every decimal mark (a comma already cuts there).
    return std::trunc(Val(s)) / 100.0;
}

SchrittUrteil fnc_UrteileSchritt(const SchrittWerte& w, const Toleranzwerte& t,
                                 const std::vector<MUBand>& bänderLeistung,
                                 const std::vector<MUBand>& bänderDrehzahl)
{
    SchrittUrteil u;
    u.leistungsschritt = fnc_IstLeistungsschritt(w.messArt);
    // d, MU and L in units of 1e-13.
    Exakt d = 0, mu = 0, grenze = 0;
    if (u.leistungsschritt) {
        const long long soll = inHundertsteln(fnc_HundertstelLesen(w.sollP));
        const long long ist = inHundertsteln(fnc_HundertstelLesen(w.istPTamrix));
        const double sollFürBand = Val(w.sollP);
        const Band b = suche(bänderLeistung, sollFürBand);
        d = Exakt(std::llabs(soll - ist)) * kEinheitenJeHundertstel;
        if (b.gefunden && b.ersteZeile) {
            mu = inMilliardsteln(b.unsicherheit) * 10'000;
            // A set power of 0 W has no percent of uncertainty.
            u.muProzent = sollFürBand != 0 ? QVariant(b.unsicherheit * 100.0 / sollFürBand) : QVariant();
        } else {
            // set power x percent / 100: hundredths x billionths of a percent.
            mu = b.gefunden ? Exakt(soll) * inMilliardsteln(b.unsicherheit) : 0;
            u.muProzent = b.gefunden ? b.unsicherheit : 0.0;
        }
        // A percent above 0 is a fraction of the set power; 0 or below is
        // taken as it is (the minimum in W then decides).
        const Exakt prozent = inMilliardsteln(t.prozent);
        grenze = t.prozent > 0 ? Exakt(soll) * prozent : Exakt(soll) * prozent * 100;
        const Exakt minimum = inMilliardsteln(t.watt) * 10'000;
        if (grenze < minimum)
            grenze = minimum;
    } else {
        // The uncertainty is a percent of the speed the ergometer shows.
        const long long rig = inHundertsteln(fnc_HundertstelLesen(w.istNTamrix));
        const long long ergo = inHundertsteln(fnc_HundertstelLesen(w.istNErgom));
        const Band b = suche(bänderDrehzahl, Val(w.sollN));
        d = Exakt(std::llabs(rig - ergo)) * kEinheitenJeHundertstel;
        mu = b.gefunden ? Exakt(ergo) * inMilliardsteln(b.unsicherheit) : 0;
        u.muProzent = b.gefunden ? b.unsicherheit : 0.0;
        grenze = Exakt(t.grenzAbw) * 100 * kEinheitenJeHundertstel;
    }
    u.abweichungH = alsHundertstel(d);
    u.unsicherheitH = alsHundertstel(mu);
    u.grenzeH = alsHundertstel(grenze);
    u.unsicherheit = alsZahl(mu);
    u.grenze = alsZahl(grenze);
    u.ergebnisOhneMU = d <= grenze ? -1 : 0;
    if (d + mu <= grenze)
        u.ergebnisMitMU = UrteilMitMU::Ja;
    else if (d - mu <= grenze)
        u.ergebnisMitMU = UrteilMitMU::Unentschieden;
    else
        u.ergebnisMitMU = UrteilMitMU::Nein;
    return u;
}

QString fnc_UrteilWortOhneMU(int ergebnisOhneMU, int sprache)
{
    if (ergebnisOhneMU == -1)
        return sprache == 1 ? QStringLiteral("ja") : QStringLiteral("yes");
    return sprache == 1 ? QStringLiteral("nein") : QStringLiteral("no");
}

QString fnc_UrteilWortMitMU(UrteilMitMU e, int sprache)
{
    switch (e) {
    case UrteilMitMU::Ja: return sprache == 1 ? QStringLiteral("ja") : QStringLiteral("yes");
    case UrteilMitMU::Unentschieden: return QStringLiteral("?");
    case UrteilMitMU::Nein: break;
    }
    return sprache == 1 ? QStringLiteral("nein") : QStringLiteral("no");
}

std::vector<MUBand> fnc_LeseMUBänder(Datenbank& db, const QString& tabelle)
{
    std::vector<MUBand> r;
    const QString name = tabelle == QLatin1String("MU_Leistung") ? QStringLiteral("MU_Leistung")
                                                                 : QStringLiteral("MU_Drehzahl");
    Cursor c = db.openForwardOnly(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(name));
    for (; !c.EOF_(); c.MoveNext())
        r.push_back({c.field(1), c.field(2)});
    return r;
}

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

long long inHundertsteln(double wert) { return std::llround(wert * 100.0); }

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

double fnc_HundertstelLesen(const QString& text)
{
    // Through the number service: the regional format, and a stored text of
    // another locale to the same value.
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
    const double bruch = t.prozent > 0 ? t.prozent / 100.0 : t.prozent;
    long long d = 0, mu = 0, grenze = 0;
    if (u.leistungsschritt) {
        const double soll = fnc_HundertstelLesen(w.sollP);
        const double ist = fnc_HundertstelLesen(w.istPTamrix);
        const double sollFürBand = Val(w.sollP);
        const Band b = suche(bänderLeistung, sollFürBand);
        d = std::llabs(inHundertsteln(soll) - inHundertsteln(ist));
        if (b.gefunden && b.ersteZeile) {
            mu = inHundertsteln(b.unsicherheit);
            // A set power of 0 W has no percent of uncertainty.
            u.muProzent = sollFürBand != 0 ? QVariant(b.unsicherheit * 100.0 / sollFürBand) : QVariant();
        } else {
            mu = b.gefunden ? inHundertsteln(soll * b.unsicherheit / 100.0) : 0;
            u.muProzent = b.gefunden ? b.unsicherheit : 0.0;
        }
        grenze = inHundertsteln(soll * bruch);
        const long long minimum = inHundertsteln(t.watt);
        if (grenze < minimum)
            grenze = minimum;
    } else {
        const double rig = fnc_HundertstelLesen(w.istNTamrix);
        const double ergo = fnc_HundertstelLesen(w.istNErgom);
        const Band b = suche(bänderDrehzahl, Val(w.sollN));
        d = std::llabs(inHundertsteln(rig) - inHundertsteln(ergo));
        mu = b.gefunden ? inHundertsteln(ergo * b.unsicherheit / 100.0) : 0;
        u.muProzent = b.gefunden ? b.unsicherheit : 0.0;
        grenze = 100LL * t.grenzAbw;
    }
    u.abweichungH = d;
    u.unsicherheitH = mu;
    u.grenzeH = grenze;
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

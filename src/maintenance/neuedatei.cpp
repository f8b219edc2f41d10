// The new file of the update: built by the program's own schema steps and
// filled in one transaction (the live rows by named columns, the disc's own
// rows, the calibration merge); after its commit it is checked before it is
// marked ready (neuepruefung.cpp).
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "maintenance/neuepruefung.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "texts/meldungen_maintenance.h"

#include <sqlite3.h>

using namespace aktualisierung_intern;

namespace {

std::function<void(Datenbank&)> s_vorPrüfung;

constexpr int32_t kAbgebrochen = 3059;   // operation cancelled by the user
constexpr int32_t kPrüfung = 3197;       // the new file differs from the live data

// One migration inside the transaction: statements counted for the progress.
class Migration {
public:
    Migration(Datenbank& db, const UpdateFortschritt& f, int schritte, Summenleser& leser)
        : m_db(db), m_fortschritt(f), m_schritte(schritte), m_leser(leser)
    {
    }

    // A table carried from the live file by these columns: the live rows'
    // checksum is read meanwhile on a connection of its own.
    void tragen(const QString& tabelle, const QStringList& spalten)
    {
        m_getragen.push_back({tabelle, spalten, {}, 0, m_leser.bestellen(m_db.path(), tabelle, {spalten})});
    }

    void schritt(const QString& tabelle)
    {
        ++m_schritt;
        if (m_fortschritt && !m_fortschritt(m_schritt, m_schritte, tabelle))
            throw AppError(kAbgebrochen, wText(MeldungWartung::AbgebrochenBei, {tabelle}));
    }

    // Empties the new file's table and appends the live rows, columns by name.
    // `pflicht`: a table the live lacks fails too (else it is skipped).
    // Returns whether it was copied.
    bool kopieren(const QString& tabelle, bool pflicht = false, bool zählen = true)
    {
        if (zählen)
            schritt(tabelle);
        try {
            if (!hatTabelle(m_db, QStringLiteral("main"), tabelle)) {
                if (pflicht)
                    throw AppError(fehler::kTabelleNichtGefunden, wText(MeldungWartung::LiveOhneTabelle));
                return false;
            }
            if (!hatTabelle(m_db, kAlias, tabelle))
                throw AppError(fehler::kTabelleNichtGefunden, wText(MeldungWartung::NeuOhneTabelle));
            const QStringList live = spalten(m_db, QStringLiteral("main"), tabelle);
            const QStringList neu = spalten(m_db, kAlias, tabelle);
            for (const QString& s : live)
                if (gefunden(neu, s).isNull())
                    throw AppError(fehler::kElementNichtGefunden, wText(MeldungWartung::NeuOhneSpalte, {s}));
            tragen(tabelle, live);
            m_db.execute(QStringLiteral("DELETE FROM %1.%2").arg(q(kAlias), q(tabelle)));
            if (live == neu) {
                // The same columns in the same places: every name stands where
                // the new table has it, and SQLite moves the rows as they are
                // stored, without taking them apart.
                m_db.execute(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM main.%2").arg(q(kAlias), q(tabelle)));
            } else {
                const QString l = liste(live);
                m_db.execute(
                    QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM main.%2").arg(q(kAlias), q(tabelle), l));
            }
            folge(tabelle);
            return true;
        } catch (const AppError& e) {
            if (e.nummer() == kAbgebrochen)
                throw;
            tabellenFehler(tabelle, e);
        }
    }

    // Empties the new file's table and appends the disc's rows by their names.
    void vonCD(const QString& tabelle, const CDTabelle& cd)
    {
        schritt(tabelle);
        ausführen(tabelle, QStringLiteral("DELETE FROM %1.%2").arg(q(kAlias), q(tabelle)));
        einfügen(tabelle, cd.spalten, cd.zeilen);
        m_getragen.push_back({tabelle, {}, {}, qint64(cd.zeilen.size())});
    }

    void einfügen(const QString& tabelle, const QStringList& sp, const std::vector<std::vector<QVariant>>& zeilen,
                  const QVariant& nkId = {})
    {
        if (sp.isEmpty())
            return;
        QStringList alle = sp;
        if (nkId.isValid())
            alle << QStringLiteral("NK_ID");
        const QString sql = QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                                .arg(q(kAlias), q(tabelle), liste(alle), platzhalter(alle.size()));
        for (const auto& z : zeilen) {
            Params p(z.begin(), z.end());
            if (nkId.isValid())
                p.push_back(nkId);
            ausführen(tabelle, sql, p);
        }
    }

    void ausführen(const QString& tabelle, const QString& sql, const Params& p = {})
    {
        try {
            m_db.execute(sql, p);
        } catch (const AppError& e) {
            tabellenFehler(tabelle, e);
        }
    }

    Datenbank& db() { return m_db; }
    std::vector<Getragen>& getragen() { return m_getragen; }
    Summenleser& leser() { return m_leser; }

private:
    // A table counting its keys goes on from the live count, so that no key
    // of a deleted live row is given again.
    void folge(const QString& tabelle)
    {
        if (!hatTabelle(m_db, QStringLiteral("main"), QStringLiteral("sqlite_sequence"))
            || !hatTabelle(m_db, kAlias, QStringLiteral("sqlite_sequence")))
            return;
        const QVariant seq = m_db.scalar(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?1"), {tabelle});
        if (seq.isNull())
            return;
        m_db.execute(QStringLiteral("UPDATE %1.sqlite_sequence SET seq = ?1 WHERE name = ?2 AND seq < ?1").arg(q(kAlias)),
                     {seq, tabelle});
        m_db.execute(QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) SELECT ?2, ?1 WHERE NOT EXISTS "
                                    "(SELECT 1 FROM %1.sqlite_sequence WHERE name = ?2)")
                         .arg(q(kAlias)),
                     {seq, tabelle});
    }

    Datenbank& m_db;
    const UpdateFortschritt& m_fortschritt;
    int m_schritte;
    int m_schritt = 0;
    Summenleser& m_leser;
    std::vector<Getragen> m_getragen;
};

// The calibration merge: the live rows, and the disc's calibration with its
// lever-arm records after them when it is newer than the current one.
void kalibrierung(Migration& m, const UpdateCDInhalt& cd, UpdateBericht& b)
{
    Datenbank& db = m.db();
    m.kopieren(kNk, true);

    // The current standard is the row with the highest NK_ID.
    bool liveLeer = true;
    try {
        const auto live = db.openSnapshot(QStringLiteral("SELECT kalibriertBis FROM main.Normalkalibrierdaten "
                                                         "ORDER BY NK_ID DESC LIMIT 1"));
        liveLeer = live.RecordCount() == 0;
        if (!liveLeer)
            b.liveBis = leseDatum(live.rows()[0][0]);
    } catch (const AppError& e) {
        tabellenFehler(kNk, e);
    }
    const CDTabelle& k = cd.kalibrierung;
    const int bisSpalte = int(k.spalten.indexOf(QStringLiteral("kalibriertBis")));
    const int serieSpalte = int(k.spalten.indexOf(QStringLiteral("SerienNr")));
    if (!k.vorhanden || k.zeilen.empty()) {
        b.grund = KalibrierGrund::Keine;
    } else if (k.zeilen.size() > 1 || bisSpalte < 0) {
        b.grund = KalibrierGrund::Unklar;
    } else {
        b.cdBis = leseDatum(k.zeilen[0][bisSpalte]);
        if (serieSpalte >= 0)
            b.cdSerie = k.zeilen[0][serieSpalte].toString();
        if (!b.cdBis.isValid() || (!liveLeer && !b.liveBis.isValid()))
            b.grund = KalibrierGrund::Unklar;
        else if (liveLeer || b.cdBis > b.liveBis)   // an old disc must not bring back an older standard
            b.grund = KalibrierGrund::Neuer;
        else
            b.grund = b.cdBis == b.liveBis ? KalibrierGrund::Gleich : KalibrierGrund::Älter;
    }
    b.neueKalibrierung = b.grund == KalibrierGrund::Neuer;

    // The inspector's lever-arm records stay with their own standard; the
    // disc's follow them, belonging to the new one.
    m.kopieren(kHk, true);
    m.getragen().back().schlüssel = QStringLiteral("ID");
    m.getragen().at(m.getragen().size() - 2).schlüssel = QStringLiteral("NK_ID");
    if (!b.neueKalibrierung)
        return;
    m.einfügen(kNk, k.spalten, k.zeilen);
    const QVariant neueId = db.scalar(QStringLiteral("SELECT MAX(NK_ID) FROM %1.%2").arg(q(kAlias), q(kNk)));
    m.einfügen(kHk, cd.hebelarm.spalten, cd.hebelarm.zeilen, neueId);
    m.getragen().at(m.getragen().size() - 2).zusatz = 1;
    m.getragen().back().zusatz = qint64(cd.hebelarm.zeilen.size());
}

void pfad301(Migration& m)
{
    for (const QString& t : fnc_Pfad301Tabellen())
        m.kopieren(t);
}

void pfad203(Migration& m, const UpdateCDInhalt& cd)
{
    for (const QString& t : fnc_Pfad203Tabellen()) {
        if (t != QLatin1String("Rezeptnamen")) {
            m.kopieren(t);
            continue;
        }
        m.schritt(t);
        if (!hatTabelle(m.db(), QStringLiteral("main"), t))
            continue;
        m.ausführen(t, QStringLiteral("DELETE FROM %1.Rezeptnamen").arg(q(kAlias)));
        m.ausführen(t, QStringLiteral("INSERT INTO %1.Rezeptnamen (RezeptID, RezName, Toleranz, ToleranzID) "
                                      "SELECT RezeptID, RezName, "
                                      "CASE WHEN Toleranz = 'ohne Toleranz' THEN 'stationäre Trainingsgeräte' "
                                      "ELSE Toleranz END, "
                                      "CASE WHEN Toleranz = 'medizinische Geräte' THEN 1 ELSE 2 END "
                                      "FROM main.Rezeptnamen")
                           .arg(q(kAlias)));
        m.tragen(t, {QStringLiteral("RezeptID"), QStringLiteral("RezName")});
    }
    // The settings row and the tolerances the recipes' keys point into come
    // from the disc.
    for (const QString& t : {QStringLiteral("System"), QStringLiteral("Toleranzen")})
        if (const CDTabelle* c = cd.tabelle(t); c && c->vorhanden)
            m.vonCD(t, *c);
}

// The disc's own tables. The uncertainty bands are taken per kind: a kind the
// disc brings no rows of keeps the live bands.
void cdTabellen(Migration& m, const UpdateCDInhalt& cd, UpdateBericht& b)
{
    auto hatZeilen = [&](const QString& t) {
        const CDTabelle* c = cd.tabelle(t);
        return c && c->vorhanden && !c->zeilen.empty();
    };
    b.leistungVonCD = hatZeilen(kMuLeistung);
    b.drehzahlVonCD = hatZeilen(kMuDrehzahl);
    b.bänderVonCD = b.leistungVonCD || b.drehzahlVonCD;
    for (const QString& t : fnc_UpdateTabellenDerCD()) {
        const CDTabelle* c = cd.tabelle(t);
        const bool band = t == kMuLeistung || t == kMuDrehzahl;
        if (band && !hatZeilen(t))
            m.kopieren(t);
        else if (c && c->vorhanden)
            m.vonCD(t, *c);
        else
            m.schritt(t);
    }
    auto zeilen = [&](const QString& t) {
        return m.db().scalar(QStringLiteral("SELECT count(*) FROM %1.%2").arg(q(kAlias), q(t))).toInt();
    };
    b.bänderLeistung = zeilen(kMuLeistung);
    b.bänderDrehzahl = zeilen(kMuDrehzahl);
}

// A full disk or a failing write concerns the new file (the live file is only
// read): the report names it, as the backup's report names the backup.
AppError mitNeuerDatei(const AppError& e, const QString& neuPfad)
{
    const int art = e.engineCode() & 0xff;
    if (art != SQLITE_FULL && art != SQLITE_IOERR)
        return e;
    return mitBeschreibung(e, QStringLiteral("%1: %2").arg(neuPfad, e.beschreibung()));
}

}  // namespace

namespace aktualisierung_intern {

void neueDateiBauen(const QString& pfad, const std::vector<SchemaSchritt>& schema)
{
    auto neu = Datenbank::open(pfad, true);
    // Nobody uses the file before the copy's own transaction (written
    // with the live connection's care) and the check: no wait for the
    // disk per schema step.
    neu->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    migrate(*neu, schema);
    neu->Close();
}

}  // namespace aktualisierung_intern

void fnc_UpdateVorPrüfungTest(std::function<void(Datenbank&)> eingriff) { s_vorPrüfung = std::move(eingriff); }

// ---- The migration ---------------------------------------------------------------------

bool fnc_CopyTableContent(Datenbank& live, const QString& neuPfad, const UpdateCDInhalt& cd,
                          const std::vector<SchemaSchritt>& schema, const UpdateFortschritt& fortschritt,
                          UpdateBericht* bericht)
{
    // The path follows the live layout: 203 only for a live file without
    // System.Version, whatever the merge gave.
    const bool alt = (cd.pfad.isEmpty() ? fnc_UpdatePfad(live, cd.code) : cd.pfad) == QLatin1String("203");
    const QStringList& tabellen = alt ? fnc_Pfad203Tabellen() : fnc_Pfad301Tabellen();
    const int schritte = 2 + int(tabellen.size()) + (alt ? 2 : 0) + int(fnc_UpdateTabellenDerCD().size()) + 1;
    QString phase = QStringLiteral("R_10");
    bool angehängt = false;
    UpdateBericht b;
    try {
        summeAnmelden(live);
        live.attach(neuPfad, kAlias);
        angehängt = true;
        Summenleser leser;
        Migration m(live, fortschritt, schritte, leser);
        {
            Transaktion t(live);
            phase = QStringLiteral("R_06");
            kalibrierung(m, cd, b);
            phase = alt ? QStringLiteral("R_04") : QStringLiteral("R_05");
            alt ? pfad203(m, cd) : pfad301(m);
            phase = QStringLiteral("R_10");
            cdTabellen(m, cd, b);
            m.schritt(QStringLiteral("Prüfung"));
            if (s_vorPrüfung)
                s_vorPrüfung(live);
            t.commit();
        }
        neueDateiPrüfen(live, m.getragen(), leser, schema, neuPfad);
        live.detach(kAlias);
        b.pfad = alt ? QStringLiteral("203") : QStringLiteral("301");
        if (bericht)
            *bericht = b;
        return true;
    } catch (const PrüfFehler& f) {
        if (angehängt) {
            try {
                live.detach(kAlias);
            } catch (const AppError&) {
            }
        }
        gFehlerNr = kPrüfung;
        gFehlerText = f.objekt + QStringLiteral(": ") + f.was;
        if (!f.befund.isEmpty())
            qWarning("tamrix408: update check of %s: %s", qUtf8Printable(f.objekt), qUtf8Printable(f.befund));
        fnc_Meldung(MeldungWartung::UpdatePrüfungFehler, f.objekt, f.was);
        return false;
    } catch (const AppError& e) {
        if (angehängt) {
            try {
                live.detach(kAlias);
            } catch (const AppError&) {
            }
        }
        if (e.nummer() == kAbgebrochen)
            fnc_Meldung(MeldungWartung::UpdateAbgebrochen);
        else
            melde(phase, mitNeuerDatei(e, neuPfad));
        return false;
    } catch (const std::exception& e) {
        // A reader that could not be started, or no memory for it.
        if (angehängt) {
            try {
                live.detach(kAlias);
            } catch (const AppError&) {
            }
        }
        melde(phase, AppError(fehler::kInternerFehler, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

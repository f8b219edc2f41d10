// The new file of the update: built by the program's own schema steps,
// filled in one transaction (the live rows by named columns, the disc's own
// rows, the calibration merge), and checked after its commit before it is
// marked ready (row counts and checksums against the live rows, the file's
// integrity, foreign keys, the schema).
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "texts/meldungen_maintenance.h"

#include <QMap>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

using namespace aktualisierung_intern;

namespace {

std::function<void(Datenbank&)> s_vorPrüfung;

const QString kAlias = QStringLiteral("neu");
constexpr int32_t kAbgebrochen = 3059;   // operation cancelled by the user
constexpr int32_t kPrüfung = 3197;       // the new file differs from the live data

// A difference the check before the commit found.
struct PrüfFehler {
    QString objekt;
    QString was;
};

// Order-free checksums over named columns: the sum of a hash of each row's
// typed values (storage type and bytes, so 50, 50.0 and '50' differ). SQLite
// hands the values over as they are stored; nothing is formatted as text.
constexpr quint64 kMischer = 0x9E3779B97F4A7C15ull;

quint64 mischen(quint64 h, quint64 w)
{
    h ^= w;
    h *= kMischer;
    return h ^ (h >> 29);
}

quint64 mischenBytes(quint64 h, const unsigned char* p, int n)
{
    h = mischen(h, quint64(n));
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        h = mischen(h, w);
    }
    if (n > 0) {
        quint64 w = 0;
        std::memcpy(&w, p, size_t(n));
        h = mischen(h, w);
    }
    return h;
}

// The last step spreads every bit of the row's hash over the whole word, so
// that the sum of many rows stays as sensitive as each row.
quint64 abschluss(quint64 h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

// The row hash over the typed values of one row, for the aggregate below.
quint64 zeilenHash(int n, sqlite3_value** werte)
{
    quint64 h = 0x243F6A8885A308D3ull;
    for (int i = 0; i < n; ++i) {
        sqlite3_value* v = werte[i];
        const int typ = sqlite3_value_type(v);
        h = mischen(h, quint64(typ) + (quint64(i) << 8));
        switch (typ) {
        case SQLITE_INTEGER: h = mischen(h, quint64(sqlite3_value_int64(v))); break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            quint64 w;
            std::memcpy(&w, &d, 8);
            h = mischen(h, w);
            break;
        }
        case SQLITE_TEXT: {
            const auto* p = sqlite3_value_text(v);
            h = mischenBytes(h, p, sqlite3_value_bytes(v));
            break;
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
            h = mischenBytes(h, p, sqlite3_value_bytes(v));
            break;
        }
        default: break;   // NULL: its type alone
        }
    }
    return abschluss(h);
}

// The aggregate tamrix_zeilensumme(a, b, ...): the wrapping sum of the row
// hashes, as a 64-bit integer.
void summeSchritt(sqlite3_context* ctx, int n, sqlite3_value** werte)
{
    auto* s = static_cast<quint64*>(sqlite3_aggregate_context(ctx, sizeof(quint64)));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    *s += zeilenHash(n, werte);
}

void summeEnde(sqlite3_context* ctx)
{
    auto* s = static_cast<quint64*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, s ? sqlite3_int64(*s) : 0);
}

// Registers the aggregate on the connection once: a second registration
// would fail while another statement of the connection is still open.
void summeAnmelden(Datenbank& db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT tamrix_zeilensumme(1)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_finalize(st);
    const int rc = sqlite3_create_function_v2(db.handle(), "tamrix_zeilensumme", -1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                              nullptr, summeSchritt, summeEnde, nullptr);
    if (rc != SQLITE_OK)
        throw AppError(fehler::kDatenbankFehler, QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

// One pass over the table (or over one of its indexes): its row count and,
// per list of columns, the sum of the row hashes over those columns (of the
// rows the condition keeps).
struct Summen {
    qint64 zeilen = 0;
    std::vector<quint64> summen;
};

Summen prüfsummen(Datenbank& db, const QString& schema, const QString& tabelle, const std::vector<QStringList>& listen,
                  const QString& bedingung = {}, const Params& p = {}, const QString& index = {})
{
    QString sql = QStringLiteral("SELECT count(*)");
    for (const QStringList& sp : listen)
        sql += QStringLiteral(", tamrix_zeilensumme(%1)").arg(liste(sp));
    sql += QStringLiteral(" FROM %1.%2").arg(q(schema), q(tabelle));
    if (!index.isEmpty())
        sql += QStringLiteral(" INDEXED BY %1").arg(q(index));
    if (!bedingung.isEmpty())
        sql += QStringLiteral(" WHERE ") + bedingung;
    Cursor c = db.openForwardOnly(sql, p);
    Summen r;
    if (!c.EOF_()) {
        r.zeilen = c.field(0).toLongLong();
        for (int i = 0; i < int(listen.size()); ++i)
            r.summen.push_back(quint64(c.field(i + 1).toLongLong()));
    }
    return r;
}

// Reads the checksums of tables on connections of its own (read only), one
// table after the other in a thread of its own, while the caller goes on:
// the live tables while they are copied, the new file's while its integrity
// is checked. Each connection sees the file as committed.
class Summenleser {
public:
    Summenleser() : m_faden([this] { lauf(); }) {}
    ~Summenleser()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_ende = true;
            m_offen.clear();
        }
        m_cv.notify_all();
        m_faden.join();
    }
    Summenleser(const Summenleser&) = delete;
    Summenleser& operator=(const Summenleser&) = delete;

    // Orders the sums of `tabelle` in the file `pfad` over each list of
    // columns; `bedingung` limits the rows (the count of all rows comes
    // along); `index`: the rows as that index holds them. Returns the
    // order's number.
    int bestellen(const QString& pfad, const QString& tabelle, const std::vector<QStringList>& listen,
                  const QString& bedingung = {}, const Params& p = {}, const QString& index = {})
    {
        std::lock_guard<std::mutex> l(m_mutex);
        const int nr = m_nächste++;
        m_offen.push_back({nr, pfad, tabelle, listen, bedingung, p, index});
        m_cv.notify_all();
        return nr;
    }

    struct Ergebnis {
        Summen summen;
        qint64 alle = 0;   // rows of the whole table
        std::optional<AppError> fehler;
    };
    // Waits for the order's result.
    Ergebnis abholen(int nr)
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_cv.wait(l, [&] { return m_fertig.count(nr) > 0; });
        return m_fertig.at(nr);
    }

private:
    struct Auftrag {
        int nr;
        QString pfad, tabelle;
        std::vector<QStringList> listen;
        QString bedingung;
        Params p;
        QString index;   // read through this index alone
    };

    void lauf()
    {
        std::map<QString, std::unique_ptr<Datenbank>> verbindungen;
        for (;;) {
            Auftrag a;
            {
                std::unique_lock<std::mutex> l(m_mutex);
                m_cv.wait(l, [&] { return m_ende || !m_offen.empty(); });
                if (m_ende)
                    break;
                a = std::move(m_offen.front());
                m_offen.pop_front();
            }
            Ergebnis e;
            try {
                auto& db = verbindungen[a.pfad];
                if (!db) {
                    db = Datenbank::openReadOnly(a.pfad);
                    summeAnmelden(*db);
                }
                e.summen = prüfsummen(*db, QStringLiteral("main"), a.tabelle, a.listen, a.bedingung, a.p, a.index);
                e.alle = a.bedingung.isEmpty()
                    ? e.summen.zeilen
                    : db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(a.tabelle))).toLongLong();
            } catch (const AppError& f) {
                e.fehler = f;
            } catch (const std::exception& f) {
                e.fehler = AppError(fehler::kInternerFehler, QString::fromLocal8Bit(f.what()));
            }
            std::lock_guard<std::mutex> l(m_mutex);
            m_fertig.emplace(a.nr, std::move(e));
            m_cv.notify_all();
        }
        // The connections close in the thread that opened them.
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Auftrag> m_offen;
    std::map<int, Ergebnis> m_fertig;
    bool m_ende = false;
    int m_nächste = 0;
    std::thread m_faden;   // last: starts after the members it uses
};

// A table the new file received: from the live file (the rows must equal the
// live rows by the named columns; `schlüssel` limits the new file's rows to
// those up to the live maximum of that key, `zusatz` rows may follow) or from
// the disc (`zusatz` rows, nothing of the live file).
struct Getragen {
    QString tabelle;
    QStringList spalten;   // empty: from the disc
    QString schlüssel;
    qint64 zusatz = 0;
    int liveSumme = -1;    // the order of the live rows' checksum
};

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
            throw AppError(kAbgebrochen, QStringLiteral("Tabelle '%1': abgebrochen").arg(tabelle));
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
                    throw AppError(fehler::kTabelleNichtGefunden,
                                   QStringLiteral("die laufende Datenbank hat diese Tabelle nicht"));
                return false;
            }
            if (!hatTabelle(m_db, kAlias, tabelle))
                throw AppError(fehler::kTabelleNichtGefunden,
                               QStringLiteral("die neue Datenbank hat diese Tabelle nicht"));
            const QStringList live = spalten(m_db, QStringLiteral("main"), tabelle);
            const QStringList neu = spalten(m_db, kAlias, tabelle);
            for (const QString& s : live)
                if (gefunden(neu, s).isNull())
                    throw AppError(fehler::kElementNichtGefunden,
                                   QStringLiteral("die neue Datenbank hat die Spalte '%1' nicht").arg(s));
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

// An index of the new file: its key columns in order; `einfach` when they
// are all plain columns of a table with rowids and the index covers every row.
struct IndexInfo {
    QString name, tabelle;
    QStringList spalten;
    bool eindeutig = false;
    bool einfach = true;
};

std::vector<IndexInfo> indizes(Datenbank& db, const QString& schema)
{
    std::vector<IndexInfo> r;
    const Recordset tabellen = db.openSnapshot(
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'")
            .arg(q(schema)));
    for (const auto& t : tabellen.rows()) {
        const QString tabelle = t[0].toString();
        const bool ohneRowid = t[1].toString().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
        const Recordset liste = db.openSnapshot(
            QStringLiteral("SELECT name, \"unique\", partial, origin FROM pragma_index_list(?1, ?2)"), {tabelle, schema});
        for (const auto& i : liste.rows()) {
            if (ohneRowid && i[3].toString() == QLatin1String("pk"))
                continue;   // the table itself
            IndexInfo info{i[0].toString(), tabelle, {}, i[1].toInt() != 0, !ohneRowid && i[2].toInt() == 0};
            const Recordset spalten = db.openSnapshot(
                QStringLiteral("SELECT cid, name FROM pragma_index_xinfo(?1, ?2) WHERE key ORDER BY seqno"),
                {info.name, schema});
            for (const auto& s : spalten.rows()) {
                if (s[0].toInt() < 0)
                    info.einfach = false;
                info.spalten << s[1].toString();
            }
            r.push_back(info);
        }
    }
    return r;
}

// The check before the new file is marked ready, after its commit: every
// carried table holds exactly the live rows (and what the disc added), the
// file is sound, and its schema is the program's own.
//
// Soundness is SQLite's integrity check in two halves that run side by side:
// the pages, the b-trees and the NOT NULL columns (quick_check, in one pass
// over the file), and every index holding exactly its table's rows (the sum
// over its entries read from the index equals the sum over the same columns
// read from the table, the latter in the same pass as the row checksum; the
// entries of a unique index differ). The new file's checksums are read on a
// connection of their own meanwhile.
void prüfen(Migration& m, const std::vector<SchemaSchritt>& schema, const QString& neuPfad)
{
    Datenbank& db = m.db();
    // Two readers beside this connection share the reading of the new file:
    // the one that read the live rows while they were copied and another one.
    // The largest tables are handed out first, each to the reader with less
    // to read so far (the live rows' counts tell the sizes).
    Summenleser& liveLeser = m.leser();
    Summenleser leser;
    struct Bestellung {
        Summenleser* leser = nullptr;
        int nr = -1;
        Summenleser::Ergebnis holen() const { return leser->abholen(nr); }
    };
    struct Auftrag {
        double gewicht;
        std::function<int(Summenleser&)> bestellen;
        Bestellung* ziel;
    };
    std::vector<Auftrag> aufträge;
    std::map<QString, qint64> liveZeilen;
    for (const Getragen& g : m.getragen())
        if (!g.spalten.isEmpty()) {
            const auto e = liveLeser.abholen(g.liveSumme);
            liveZeilen[g.tabelle] = e.fehler ? 0 : e.summen.zeilen;
        }
    auto gewicht = [&](const QString& tabelle, const std::vector<QStringList>& listen) {
        qint64 spalten = 1;
        for (const QStringList& l : listen)
            spalten += l.size();
        return double(liveZeilen.count(tabelle) ? liveZeilen.at(tabelle) : 0) * double(spalten);
    };

    const std::vector<IndexInfo> alleIndizes = indizes(db, kAlias);
    auto indexListen = [&](const QString& tabelle) {
        std::vector<QStringList> r;
        for (const IndexInfo& i : alleIndizes)
            if (i.einfach && i.tabelle.compare(tabelle, Qt::CaseInsensitive) == 0)
                r.push_back(i.spalten + QStringList{QStringLiteral("rowid")});
        return r;
    };

    // The new file's rows: per carried table its checksum, with the sums over
    // each index's columns in the same pass when every row counts.
    std::vector<Bestellung> neuSumme(m.getragen().size());
    QStringList tabellenSummen;   // tables whose index sums come with their row checksum
    for (size_t k = 0; k < m.getragen().size(); ++k) {
        const Getragen& g = m.getragen()[k];
        if (g.spalten.isEmpty()) {
            aufträge.push_back({0, [&, t = g.tabelle](Summenleser& l) { return l.bestellen(neuPfad, t, {}); },
                                &neuSumme[k]});
        } else if (g.schlüssel.isEmpty()) {
            std::vector<QStringList> listen{g.spalten};
            const auto dazu = indexListen(g.tabelle);
            listen.insert(listen.end(), dazu.begin(), dazu.end());
            aufträge.push_back({gewicht(g.tabelle, listen),
                                [&, t = g.tabelle, listen](Summenleser& l) { return l.bestellen(neuPfad, t, listen); },
                                &neuSumme[k]});
            tabellenSummen << g.tabelle;
        } else {
            const QVariant bis =
                db.scalar(QStringLiteral("SELECT max(%1) FROM main.%2").arg(q(g.schlüssel), q(g.tabelle)));
            aufträge.push_back({gewicht(g.tabelle, {g.spalten}),
                                [&, t = g.tabelle, sp = g.spalten, sch = g.schlüssel, bis](Summenleser& l) {
                                    return l.bestellen(neuPfad, t, {sp}, QStringLiteral("%1 <= ?1").arg(q(sch)), {bis});
                                },
                                &neuSumme[k]});
        }
    }
    // The other tables with indexes: their sums over the indexes' columns.
    std::map<QString, Bestellung> tabellenSeite;
    for (const IndexInfo& i : alleIndizes)
        if (i.einfach && !tabellenSummen.contains(i.tabelle) && !tabellenSeite.count(i.tabelle)) {
            const auto listen = indexListen(i.tabelle);
            aufträge.push_back({gewicht(i.tabelle, listen),
                                [&, t = i.tabelle, listen](Summenleser& l) { return l.bestellen(neuPfad, t, listen); },
                                &tabellenSeite[i.tabelle]});
        }
    // Each index read by itself.
    std::map<QString, Bestellung> indexSeite;
    for (const IndexInfo& i : alleIndizes)
        if (i.einfach) {
            const QStringList sp = i.spalten + QStringList{QStringLiteral("rowid")};
            aufträge.push_back({gewicht(i.tabelle, {sp}) / 2,
                                [&, t = i.tabelle, sp, name = i.name](Summenleser& l) {
                                    return l.bestellen(neuPfad, t, {sp}, {}, {}, name);
                                },
                                &indexSeite[i.name]});
        }
    std::stable_sort(aufträge.begin(), aufträge.end(),
                     [](const Auftrag& x, const Auftrag& y) { return x.gewicht > y.gewicht; });
    double last[2] = {0, 0};
    Summenleser* leserPaar[2] = {&leser, &liveLeser};
    for (const Auftrag& a : aufträge) {
        const int k = last[0] <= last[1] ? 0 : 1;
        last[k] += a.gewicht;
        *a.ziel = Bestellung{leserPaar[k], a.bestellen(*leserPaar[k])};
    }

    // Meanwhile here: the pages and b-trees, and the unique indexes.
    QString ok = db.scalar(QStringLiteral("PRAGMA %1.quick_check").arg(q(kAlias))).toString();
    QStringList geprüft;
    for (const IndexInfo& i : alleIndizes)
        if (ok == QLatin1String("ok") && !i.einfach && !geprüft.contains(i.tabelle)) {
            // An index over an expression or a part of the rows: SQLite checks
            // the table's indexes itself.
            ok = db.scalar(QStringLiteral("PRAGMA %1.integrity_check(%2)").arg(q(kAlias), q(i.tabelle))).toString();
            geprüft << i.tabelle;
        }
    if (ok != QLatin1String("ok"))
        throw PrüfFehler{QStringLiteral("integrity_check"), ok};
    for (const IndexInfo& i : alleIndizes) {
        if (!i.einfach || !i.eindeutig)
            continue;
        QStringList gesetzt;
        for (const QString& s : i.spalten)
            gesetzt << q(s) + QStringLiteral(" IS NOT NULL");
        qint64 doppelt = 0;
        try {
            doppelt = db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1.%2 INDEXED BY %3 WHERE %4 "
                                               "GROUP BY %5 HAVING count(*) > 1)")
                                    .arg(q(kAlias), q(i.tabelle), q(i.name), gesetzt.join(QStringLiteral(" AND ")),
                                         liste(i.spalten)))
                          .toLongLong();
        } catch (const AppError& e) {
            tabellenFehler(i.tabelle, e);
        }
        if (doppelt > 0)
            throw PrüfFehler{QStringLiteral("integrity_check"), QStringLiteral("non-unique entry in index %1").arg(i.name)};
    }

    // Every index holds its table's rows.
    auto tabellenSumme = [&](const QString& tabelle, int stelle) -> std::optional<std::pair<qint64, quint64>> {
        for (size_t k = 0; k < m.getragen().size(); ++k) {
            const Getragen& g = m.getragen()[k];
            if (g.tabelle == tabelle && !g.spalten.isEmpty() && g.schlüssel.isEmpty()) {
                const auto e = neuSumme[k].holen();
                if (e.fehler)
                    tabellenFehler(tabelle, *e.fehler);
                return std::make_pair(e.summen.zeilen, e.summen.summen.at(size_t(stelle) + 1));
            }
        }
        const auto e = tabellenSeite.at(tabelle).holen();
        if (e.fehler)
            tabellenFehler(tabelle, *e.fehler);
        return std::make_pair(e.summen.zeilen, e.summen.summen.at(size_t(stelle)));
    };
    std::map<QString, int> stelle;
    for (const IndexInfo& i : alleIndizes) {
        if (!i.einfach)
            continue;
        const int n = stelle[i.tabelle]++;
        const auto t = tabellenSumme(i.tabelle, n);
        const auto x = indexSeite.at(i.name).holen();
        if (x.fehler)
            tabellenFehler(i.tabelle, *x.fehler);
        if (t->first != x.summen.zeilen || t->second != x.summen.summen.at(0))
            throw PrüfFehler{QStringLiteral("integrity_check"),
                             QStringLiteral("index %1 does not match table %2").arg(i.name, i.tabelle)};
    }

    // Every carried row.
    for (size_t k = 0; k < m.getragen().size(); ++k) {
        const Getragen& g = m.getragen()[k];
        const Summenleser::Ergebnis neu = neuSumme[k].holen();
        if (neu.fehler)
            tabellenFehler(g.tabelle, *neu.fehler);
        if (g.spalten.isEmpty()) {
            if (neu.alle != g.zusatz)
                throw PrüfFehler{g.tabelle, QStringLiteral("%1 ≠ %2").arg(neu.alle).arg(g.zusatz)};
            continue;
        }
        const Summenleser::Ergebnis live = liveLeser.abholen(g.liveSumme);
        if (live.fehler)
            tabellenFehler(g.tabelle, *live.fehler);
        if (neu.alle != live.summen.zeilen + g.zusatz)
            throw PrüfFehler{g.tabelle,
                             QStringLiteral("%1 ≠ %2").arg(neu.alle).arg(live.summen.zeilen + g.zusatz)};
        if (neu.summen.zeilen != live.summen.zeilen || neu.summen.summen.at(0) != live.summen.summen.at(0))
            throw PrüfFehler{g.tabelle, QStringLiteral("checksum")};
    }
    const Recordset fk = db.openSnapshot(QStringLiteral("PRAGMA %1.foreign_key_check").arg(q(kAlias)));
    if (fk.RecordCount() > 0)
        throw PrüfFehler{fk.rows()[0][0].toString(), QStringLiteral("foreign_key_check")};
    const QStringList abw = fnc_SchemaAbweichungen(db, schema, kAlias);
    if (!abw.isEmpty()) {
        const qsizetype leer = abw.first().lastIndexOf(QLatin1Char(' '));
        throw PrüfFehler{abw.first().mid(leer + 1), abw.first().left(leer)};
    }
}

// name the backup: a full disk or a failing write concerns the new file (the
// live file is only read).
AppError mitNeuerDatei(const AppError& e, const QString& neuPfad)
{
    const QString voll = QString::fromUtf8(sqlite3_errstr(SQLITE_FULL));
    const QString ea = QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR));
    if (!e.beschreibung().contains(voll) && !e.beschreibung().contains(ea))
        return e;
    return AppError(e.nummer(), QStringLiteral("%1: %2").arg(neuPfad, e.beschreibung()));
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

QStringList fnc_SchemaAbweichungen(Datenbank& db, const std::vector<SchemaSchritt>& schema, const QString& datenbank)
{
    auto frisch = frischeDatenbank(schema);
    auto lies = [](Datenbank& d, const QString& schemaName) {
        QMap<QString, QString> r;
        const Recordset rs = d.openSnapshot(
            QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master").arg(q(schemaName)));
        for (const auto& z : rs.rows())
            r.insert(z[0].toString() + QLatin1Char(' ') + z[1].toString(),
                     z[2].toString() + QLatin1Char('|') + z[3].toString());
        return r;
    };
    const auto soll = lies(*frisch, QStringLiteral("main"));
    const auto ist = lies(db, datenbank);
    QStringList r;
    for (auto it = ist.begin(); it != ist.end(); ++it) {
        if (!soll.contains(it.key()))
            r << QStringLiteral("+ ") + it.key();
        else if (soll.value(it.key()) != it.value())
            r << QStringLiteral("≠ ") + it.key();
    }
    for (auto it = soll.begin(); it != soll.end(); ++it)
        if (!ist.contains(it.key()))
            r << QStringLiteral("- ") + it.key();
    return r;
}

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
        prüfen(m, schema, neuPfad);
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

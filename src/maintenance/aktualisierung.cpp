#include "maintenance/aktualisierung.h"
#include "calibration/kalibrierung.h"
#include "calibration/statmessen.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "texts/meldungen_maintenance.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <sqlite3.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

std::function<std::vector<SchemaSchritt>()> s_schema;
std::function<void(Datenbank&)> s_vorPrüfung;
bool s_sicherungScheitert = false;
std::function<void(const QString&)> s_sicherungSchritt;

const QString kAlias = QStringLiteral("neu");
constexpr int32_t kAbgebrochen = 3059;   // operation cancelled by the user
constexpr int32_t kPrüfung = 3197;       // the new file differs from the live data

const char* const kNebendateien[] = {"-journal", "-wal", "-shm"};

const QString kNk = QStringLiteral("Normalkalibrierdaten");
const QString kNkNeu = QStringLiteral("Normalkalibrierdaten_neu");
const QString kHk = QStringLiteral("Hebelarmkalibrierung");
const QStringList kNkSpalten{QStringLiteral("SerienNr"), QStringLiteral("Normal"), QStringLiteral("kalibriertVon"),
                             QStringLiteral("kalibriertBis"), QStringLiteral("KalScheinNr"), QStringLiteral("Offset"),
                             QStringLiteral("Gain_R"), QStringLiteral("Gain_L"), QStringLiteral("VK1_R"),
                             QStringLiteral("VK1_L"), QStringLiteral("HebelarmNr"),
                             QStringLiteral("GrenzwStreubreite"), QStringLiteral("AnzahlStreu")};
const QString kMuLeistung = QStringLiteral("MU_Leistung");
const QString kMuDrehzahl = QStringLiteral("MU_Drehzahl");

// The reports of the update window: German for 1 (R_01, R_04, R_05 also for
// 0), English for 2.
FehlerForm form(const QString& code, bool deutschBeiNull = false)
{
    const bool fehlerWort = code == QLatin1String("R_10");
    return FehlerForm{(fehlerWort ? QStringLiteral("Fehler ") : QStringLiteral("Mitteilung ")) + code
                          + QStringLiteral(" - "),
                      QStringLiteral("Mitteilung!"), QStringLiteral("ERROR ") + code + QStringLiteral(" - "),
                      code == QLatin1String("R_01") ? QStringLiteral(" !! Attention !!") : QStringLiteral("Attention!"),
                      deutschBeiNull};
}

void melde(const QString& code, const AppError& e)
{
    const bool beiNull = code == QLatin1String("R_01") || code == QLatin1String("R_04") || code == QLatin1String("R_05");
    fnc_Fehlermeldung(form(code, beiNull), e);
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
    throw AppError(e.nummer(), QStringLiteral("Tabelle '%1': %2").arg(tabelle, e.beschreibung()));
}

// A difference the check before the commit found.
struct PrüfFehler {
    QString objekt;
    QString was;
};

std::unique_ptr<Datenbank> frischeDatenbank(const std::vector<SchemaSchritt>& schema)
{
    auto db = Datenbank::open(QStringLiteral(":memory:"), true);
    migrate(*db, schema);
    return db;
}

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

bool entfernen(const QString& pfad)
{
    bool ok = true;
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        ok = QFile::remove(pfad);
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(pfad + QLatin1String(e)))
            ok = QFile::remove(pfad + QLatin1String(e)) && ok;
    return ok;
}

QString imOrdner(const QString& ordner, const QString& datei) { return QDir(ordner).absoluteFilePath(datei); }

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
        throw AppError(fehler::kDateiNichtGefunden, QStringLiteral("Datei nicht gefunden: %1").arg(quelle));
    if (S_ISREG(st.st_mode))
        return;
    using K = MeldungWartung;
    const K k = S_ISDIR(st.st_mode)                             ? K::QuelleOrdner
        : S_ISFIFO(st.st_mode)                                  ? K::QuelleFifo
        : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)            ? K::QuelleGerät
                                                                : K::QuelleKeineDatei;
    throw AppError(fehler::kPfadFehler,
                   meldungsText(meldungsZeile(k), gSprache == 2 ? 2 : 1, {QDir::toNativeSeparators(quelle)}));
}

// An error while the new file is written names it, as the backup's errors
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

void fnc_UpdateSchemaSetzen(std::function<std::vector<SchemaSchritt>()> schritte) { s_schema = std::move(schritte); }
void fnc_UpdateVorPrüfungTest(std::function<void(Datenbank&)> eingriff) { s_vorPrüfung = std::move(eingriff); }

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

// ---- Backup -------------------------------------------------------------------------

QString fnc_SicherungsPfad(const QString& ordner, const QDate& datum)
{
    const QString stamm = QStringLiteral("Tamrix408_%1_%2_%3")
                              .arg(datum.day(), 2, 10, QLatin1Char('0'))
                              .arg(datum.month(), 2, 10, QLatin1Char('0'))
                              .arg(datum.year(), 4, 10, QLatin1Char('0'));
    QString pfad = imOrdner(ordner, stamm + QStringLiteral(".mdb"));
    for (int i = 1; QFileInfo::exists(pfad); ++i)
        pfad = imOrdner(ordner, stamm + QStringLiteral("_%1.mdb").arg(i));
    return pfad;
}

void fnc_SicherungScheitertTest(bool an) { s_sicherungScheitert = an; }

void fnc_SicherungSchrittTest(std::function<void(const QString&)> haken) { s_sicherungSchritt = std::move(haken); }

namespace {

const QString kTeilEndung = QStringLiteral(".tmp");

// Gives the finished copy its name; never replaces a file of that name.
void sicherungBenennen(const QString& von, const QString& nach)
{
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return;
    int fehlerCode = errno;
    if (fehlerCode == EINVAL || fehlerCode == ENOSYS || fehlerCode == ENOTSUP) {
        // A file system without RENAME_NOREPLACE: a hard link fails on an
        // existing name as well.
        if (::link(a.constData(), b.constData()) == 0) {
            ::unlink(a.constData());
            return;
        }
        fehlerCode = errno;
    }
    throw AppError(fehler::kPfadFehler,
                   QStringLiteral("%1 -> %2: %3").arg(von, nach, QString::fromLocal8Bit(std::strerror(fehlerCode))));
}

// The folder's entry of the new name reaches the disk.
void ordnerSichern(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void fnc_TeilSicherungenEntfernen(const QString& ordner)
{
    const QStringList reste =
        QDir(ordner).entryList({QStringLiteral("Tamrix408_*.mdb") + kTeilEndung}, QDir::Files | QDir::Hidden);
    for (const QString& r : reste)
        entfernen(imOrdner(ordner, r));
}

bool fnc_SecCopy(Datenbank& live, const QString& ordner, const QDate& datum, QString* pfadAus)
{
    const QString pfad = fnc_SicherungsPfad(ordner, datum);
    const QString teil = pfad + kTeilEndung;
    try {
        if (s_sicherungScheitert)
            throw AppError(61, QStringLiteral("Datenträger voll: %1").arg(pfad));
        fnc_TeilSicherungenEntfernen(ordner);
        {
            sqlite3* ziel = nullptr;
            const QByteArray p = QFile::encodeName(teil);
            int rc = sqlite3_open_v2(p.constData(), &ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_backup* b = sqlite3_backup_init(ziel, "main", live.handle(), "main");
                if (b) {
                    // The test seam watches the copy page by page.
                    const int seiten = s_sicherungSchritt ? 1 : -1;
                    while (sqlite3_backup_step(b, seiten) == SQLITE_OK)
                        if (s_sicherungSchritt)
                            s_sicherungSchritt(teil);
                    rc = sqlite3_backup_finish(b);
                } else {
                    rc = sqlite3_errcode(ziel);
                }
            }
            const QString text = QString::fromUtf8(ziel ? sqlite3_errmsg(ziel) : "out of memory");
            sqlite3_close_v2(ziel);
            if (rc != SQLITE_OK)
                throw AppError(fehler::kPfadFehler, QStringLiteral("%1: %2").arg(pfad, text));
        }
        if (s_sicherungSchritt)
            s_sicherungSchritt(teil);
        // Read back: the copy must open, be sound and hold the same tables.
        auto kopie = Datenbank::openReadOnly(teil);
        const QString ok = kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (ok != QLatin1String("ok") || kopie->userVersion() != live.userVersion()
            || kopie->tableNames() != live.tableNames())
            throw AppError(fehler::kPfadFehler, QStringLiteral("%1: die Sicherung ist nicht lesbar (%2)").arg(pfad, ok));
        kopie->Close();
        if (s_sicherungSchritt)
            s_sicherungSchritt(teil);
        sicherungBenennen(teil, pfad);
        ordnerSichern(ordner);
        if (pfadAus)
            *pfadAus = pfad;
        return true;
    } catch (const AppError& e) {
        entfernen(teil);
        // The report names the backup, also when its read-back failed.
        melde(QStringLiteral("R_02"), e.beschreibung().contains(pfad)
                                          ? e
                                          : AppError(e.nummer(), QStringLiteral("%1: %2").arg(pfad, e.beschreibung())));
        return false;
    }
}

// ---- Checks -----------------------------------------------------------------------

bool fnc_TableSystemExists(Datenbank& live)
{
    if (!hatTabelle(live, QStringLiteral("main"), QStringLiteral("System")))
        return false;
    return spalten(live, QStringLiteral("main"), QStringLiteral("System")).contains(QStringLiteral("Version"), Qt::CaseInsensitive);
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
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(fehler::kDateiNichtGefunden, f.errorString());
        if (!f.read(16).startsWith("SQLite format 3"))
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("keine SQLite-Datenbank"));
        f.close();
        db = Datenbank::openReadOnly(pfad);
        // Nothing the file defines runs while it is read.
        db->execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
        const QString ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (ok != QLatin1String("ok"))
            throw AppError(fehler::kDatenbankFehler, ok);
        const QString kodierung = db->scalar(QStringLiteral("PRAGMA encoding")).toString();
        if (kodierung != QLatin1String("UTF-8"))
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("Zeichenkodierung %1").arg(kodierung));
        if (!db->hasTable(QStringLiteral("System")) || db->userVersion() < 1)
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("keine Tabelle System"));
    } catch (const AppError& e) {
        fnc_Meldung(MeldungWartung::UpdateFremdeDatei, name, e.beschreibung());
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
        inhalt.code = QStringLiteral("? ") + e.beschreibung();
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
        fnc_Meldung(MeldungWartung::UpdateFremdeDatei, name, e.beschreibung());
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
        {"Toleranzen", "Prozent", WertArt::Zahl, false, 0},
        {"Toleranzen", "Watt", WertArt::Zahl, false, 0},
        {"Toleranzen", "GrenzAbw", WertArt::Zahl, false, 0},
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
    const bool alt = fnc_UpdatePfad(live, cd.code) == QLatin1String("203");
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

bool fnc_NeueDateiEntfernen(const QString& ordner) { return entfernen(imOrdner(ordner, kUpdateLeerDatei)); }

QStringList fnc_UpdateRestdateien(const QString& ordner)
{
    QStringList r;
    const QString pfad = imOrdner(ordner, kUpdateLöschDatei);
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        r << kUpdateLöschDatei;
    return r;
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
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("Die Schemaschritte fehlen."));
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
            entfernen(neuPfad);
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
        if (!fnc_UpdateDateiLesen(quelle, schema, cd)
            || !fnc_UpdateWertePrüfen(QFileInfo(quelle).fileName(), cd, lauf.heute, fnc_UpdatePfad(live, cd.code))) {
            entfernen(neuPfad);
            return false;
        }
        // A left-over new file of an earlier run is no part of this one.
        if (!entfernen(neuPfad))
            throw AppError(fehler::kPfadFehler, QStringLiteral("'%1' kann nicht gelöscht werden.").arg(neuPfad));
    } catch (const AppError& e) {
        entfernen(neuPfad);
        melde(QStringLiteral("R_09"), e);
        return false;
    }

    const QByteArray stand = fnc_DatenbankStand(live.path());
    if (!fnc_SecCopy(live, lauf.ordner, lauf.heute))
        return false;
    try {
        // The new file: the program's own schema, nothing of the disc's.
        auto neu = Datenbank::open(neuPfad, true);
        // Nobody uses the file before the copy's own transaction (written
        // with the live connection's care) and the check: no wait for the
        // disk per schema step.
        neu->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        migrate(*neu, schema);
        neu->Close();
    } catch (const AppError& e) {
        entfernen(neuPfad);
        // Only the new file is written here.
        melde(QStringLiteral("R_10"), AppError(e.nummer(), QStringLiteral("%1: %2").arg(neuPfad, e.beschreibung())));
        return false;
    }
    UpdateBericht b;
    if (!fnc_CopyTableContent(live, neuPfad, cd, schema, lauf.fortschritt, &b)) {
        entfernen(neuPfad);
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

// ---- The check at the swap -------------------------------------------------------------

QByteArray fnc_DatenbankStand(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(100);
}

bool fnc_LiveSeitUpdateGeändert(const QString& livePfad)
{
    if (gDatenbankUpdateStand.isEmpty())
        return false;
    return fnc_DatenbankStand(livePfad) != gDatenbankUpdateStand;
}

// The check of the update's new file before it is marked ready: checksums
// of the carried rows against the live rows, the file's integrity, foreign
// keys and the schema (neuepruefung.h).
#include "maintenance/neuepruefung.h"

#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

using namespace aktualisierung_intern;

namespace {

// An entry of fnc_SchemaAbweichungen ("+ type name", "≠ type name" or
// "- type name"): the object's name and what the check says of it.
QString abweichungsObjekt(const QString& a) { return a.mid(a.lastIndexOf(QLatin1Char(' ')) + 1); }
MeldungWartung abweichungsArt(const QString& a)
{
    return a.startsWith(QLatin1Char('+')) ? MeldungWartung::PrüfFremdesObjekt
        : a.startsWith(QLatin1Char('-'))  ? MeldungWartung::PrüfObjektFehlt
                                          : MeldungWartung::PrüfAnderesObjekt;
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

// One pass over the table (or over one of its indexes): its row count and,
// per list of columns, the sum of the row hashes over those columns (of the
// rows the condition keeps).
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

QString zeilenText(qint64 gefunden, qint64 erwartet)
{
    return wText(MeldungWartung::PrüfZeilen, {QString::number(gefunden), QString::number(erwartet)});
}

}  // namespace

namespace aktualisierung_intern {

// Registered once: a second registration would fail while another statement
// of the connection is still open.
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
        throw AppError(fehler::kDatenbankFehler, QString::fromUtf8(sqlite3_errmsg(db.handle())))
            .mitEngineCode(sqlite3_extended_errcode(db.handle()), QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

void Summenleser::lauf()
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
void neueDateiPrüfen(Datenbank& db, const std::vector<Getragen>& getragen, Summenleser& liveLeser,
                     const std::vector<SchemaSchritt>& schema, const QString& neuPfad)
{
    // Two readers beside this connection share the reading of the new file:
    // the one that read the live rows while they were copied and another one.
    // The largest tables are handed out first, each to the reader with less
    // to read so far (the live rows' counts tell the sizes).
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
    for (const Getragen& g : getragen)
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
    std::vector<Bestellung> neuSumme(getragen.size());
    QStringList tabellenSummen;   // tables whose index sums come with their row checksum
    for (size_t k = 0; k < getragen.size(); ++k) {
        const Getragen& g = getragen[k];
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
        throw PrüfFehler{QFileInfo(neuPfad).fileName(), wText(MeldungWartung::PrüfBeschädigt), ok};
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
            throw PrüfFehler{i.tabelle, wText(MeldungWartung::PrüfIndexDoppelt, {i.name})};
    }

    // Every index holds its table's rows.
    auto tabellenSumme = [&](const QString& tabelle, int stelle) -> std::optional<std::pair<qint64, quint64>> {
        for (size_t k = 0; k < getragen.size(); ++k) {
            const Getragen& g = getragen[k];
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
            throw PrüfFehler{i.tabelle, wText(MeldungWartung::PrüfIndexPasstNicht, {i.name})};
    }

    // Every carried row.
    for (size_t k = 0; k < getragen.size(); ++k) {
        const Getragen& g = getragen[k];
        const Summenleser::Ergebnis neu = neuSumme[k].holen();
        if (neu.fehler)
            tabellenFehler(g.tabelle, *neu.fehler);
        if (g.spalten.isEmpty()) {
            if (neu.alle != g.zusatz)
                throw PrüfFehler{g.tabelle, zeilenText(neu.alle, g.zusatz)};
            continue;
        }
        const Summenleser::Ergebnis live = liveLeser.abholen(g.liveSumme);
        if (live.fehler)
            tabellenFehler(g.tabelle, *live.fehler);
        if (neu.alle != live.summen.zeilen + g.zusatz)
            throw PrüfFehler{g.tabelle, zeilenText(neu.alle, live.summen.zeilen + g.zusatz)};
        if (neu.summen.zeilen != live.summen.zeilen || neu.summen.summen.at(0) != live.summen.summen.at(0))
            throw PrüfFehler{g.tabelle, wText(MeldungWartung::PrüfInhalt)};
    }
    const Recordset fk = db.openSnapshot(QStringLiteral("PRAGMA %1.foreign_key_check").arg(q(kAlias)));
    if (fk.RecordCount() > 0)
        throw PrüfFehler{fk.rows()[0][0].toString(), wText(MeldungWartung::PrüfVerweis)};
    const QStringList abw = fnc_SchemaAbweichungen(db, schema, kAlias);
    if (!abw.isEmpty()) {
        const QString& a = abw.first();
        throw PrüfFehler{abweichungsObjekt(a), wText(abweichungsArt(a)), a};
    }
}

}  // namespace aktualisierung_intern

QString fnc_SchemaAbweichungInWorten(const QString& abweichung, int sprache)
{
    return QStringLiteral("'%1' (%2)").arg(abweichungsObjekt(abweichung),
                                         meldungsText(meldungsZeile(abweichungsArt(abweichung)),
                                                      beschreibungsSprache(sprache)));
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

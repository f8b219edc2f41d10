#pragma once
// The check of the update's new file before it is marked ready, after the
// copy's commit: every carried table holds exactly the live rows (and what
// the disc added), the file is sound, and its schema is the program's own.
// The copy (neuedatei.cpp) orders the live rows' checksums while it copies
// and hands over what it carried.
#include "maintenance/aktualisierung_intern.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace aktualisierung_intern {

// The schema name the new file is attached under beside the live file.
inline const QString kAlias = QStringLiteral("neu");

// A difference the check of the new file found: the object (a table, an
// index, the file), what was found in the boxes' language, and the engine's
// own finding for the log.
struct PrüfFehler {
    QString objekt;
    QString was;
    QString befund = {};
};

// Registers the aggregate tamrix_zeilensumme(a, b, ...) (an order-free
// checksum of rows over the named columns) on the connection once: a second
// registration would fail while another statement of the connection is
// still open.
void summeAnmelden(Datenbank& db);

// A table's row count and, per list of columns, the sum of the row hashes
// over those columns.
struct Summen {
    qint64 zeilen = 0;
    std::vector<quint64> summen;
};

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

    // Runs in the thread: reads the orders one after the other.
    void lauf();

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

// Checks the new file attached to `db` under kAlias at `neuPfad` against the
// tables the copy carried (`liveLeser` holds the live rows' checksums it
// ordered). Raises PrüfFehler for a difference, AppError when it cannot read.
void neueDateiPrüfen(Datenbank& db, const std::vector<Getragen>& getragen, Summenleser& liveLeser,
                     const std::vector<SchemaSchritt>& schema, const QString& neuPfad);

}  // namespace aktualisierung_intern

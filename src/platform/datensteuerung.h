#pragma once
// The data control of a window: a read-only record set fed by a statement
// with bound parameters, with a current row that grids and fields follow.
//  - setRecordSource() keeps the statement; Refresh() runs it again and puts
//    the current row on the first row (EOF and BOF when there is none).
//  - The current row lies between BOF (before the first row, position -1)
//    and EOF (after the last, position RecordCount()). MoveNext() from the
//    last row reaches EOF, MovePrevious() from the first reaches BOF; moving
//    on from EOF / back from BOF raises 3021, as MoveFirst()/MoveLast() on an
//    empty record set do. Field access at BOF/EOF raises 3021.
//  - FindFirst()/FindLast() put the current row on the first/last row whose
//    field equals the value (numbers by value, texts as the database compares
//    names); NoMatch() tells whether one was found (the row stays otherwise).
//  - Everyone who shows the rows (a grid) listens: beobachten() gets a call
//    after each re-query and after each move, Angehängt when rows were read
//    on (page-wise reading), and Ende when the data control is destroyed (so
//    a grid that outlives it lets go).
//  - Page-wise reading (setSeitenweise): a long list is read as it is shown.
//    Refresh() reads the first rows only; RecordCount() counts the rows read
//    so far, as a record set does until it has been moved to its end.
//    weiterLesen() reads on; MoveNext()/Move()/setAbsolutePosition() read on
//    when they pass the rows read, MoveLast(), FindFirst()/FindLast() read
//    everything; gesamtZahl() has the database count the rows without
//    reading them. Each page re-runs the statement from its row on, so the
//    file is not held open between pages. The rows of an earlier query are
//    freed away from the caller's thread when there are many.
#include "platform/database.h"
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

class DatenSteuerung {
public:
    enum class Ereignis { NeuGelesen, Bewegt, Ende, Angehängt };   // Ende: the data control goes
    using Beobachter = std::function<void(Ereignis)>;

    explicit DatenSteuerung(Datenbank* db = nullptr) : m_db(db) {}
    ~DatenSteuerung();
    DatenSteuerung(const DatenSteuerung&) = delete;
    DatenSteuerung& operator=(const DatenSteuerung&) = delete;

    void setDatenbank(Datenbank* db) { m_db = db; }
    Datenbank* datenbank() const { return m_db; }
    // The statement is run at the next Refresh(), not here.
    void setRecordSource(const QString& sql, const Params& params = {});
    const QString& RecordSource() const { return m_sql; }
    const Params& parameter() const { return m_params; }
    // Runs the statement again (raises the database's error; the rows shown
    // before stay then). Without a statement the record set is empty.
    void Refresh();
    // Empties the record set and forgets the statement.
    void leeren();

    // Page-wise reading with pages of at least `zeilen` rows; 0 reads every
    // row at each Refresh() (the default).
    void setSeitenweise(int zeilen) { m_seite = zeilen < 0 ? 0 : zeilen; }
    bool alleGelesen() const { return m_alleGelesen; }
    // Reads the next page (each one twice the one before); the number of rows
    // added. Raises the database's error (the rows read stay).
    int weiterLesen();
    // Number of rows of the statement: the rows read when all are read, else
    // counted by the database.
    int gesamtZahl();

    int RecordCount() const { return int(m_zeilen.size()); }
    bool BOF() const { return m_pos < 0 || RecordCount() == 0; }
    bool EOF_() const { return m_pos >= RecordCount(); }
    // 0-based row of the current row; -1 at BOF or EOF.
    int AbsolutePosition() const { return (BOF() || EOF_()) ? -1 : m_pos; }
    // Puts the current row on row `zeile` (0-based); 3001 outside the rows.
    void setAbsolutePosition(int zeile);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // k rows on (k < 0: back) from the current row; past either end gives
    // EOF / BOF. From BOF/EOF it raises 3021 unless k is 0.
    void Move(int k);

    bool FindFirst(const QString& feld, const QVariant& wert);
    bool FindLast(const QString& feld, const QVariant& wert);
    bool NoMatch() const { return m_keinTreffer; }

    QVariant field(const QString& name) const;
    QVariant field(int position) const;
    QVariant operator[](const QString& name) const { return field(name); }
    QVariant operator[](int position) const { return field(position); }
    // Any row, for the grid: Null for an unknown field.
    QVariant wert(int zeile, const QString& feld) const;
    int feldPosition(const QString& name) const;   // -1 when unknown
    const QStringList& fieldNames() const { return m_namen; }

    int beobachten(Beobachter b);
    void nichtMehrBeobachten(int id);

private:
    void melden(Ereignis e);
    bool finde(const QString& feld, const QVariant& wert, bool vonHinten);
    void aktuelleZeilePrüfen() const;
    void allesLesen();
    // Reads up to `anzahl` rows from row `ab` on into `ziel`; whether the
    // statement has rows beyond them.
    bool lesen(int ab, int anzahl, std::vector<std::vector<QVariant>>& ziel, QStringList* namen);
    void freigeben(std::vector<std::vector<QVariant>>&& zeilen);
    Datenbank* m_db = nullptr;
    QString m_sql;
    Params m_params;
    QStringList m_namen;
    std::vector<std::vector<QVariant>> m_zeilen;
    int m_seite = 0;
    int m_nächsteSeite = 0;
    bool m_alleGelesen = true;
    int m_pos = 0;
    bool m_keinTreffer = false;
    int m_nächsteId = 1;
    std::map<int, Beobachter> m_beobachter;
};

// Whether two field values are equal as the data control's search compares
// them: numbers (or texts that are numbers) by value, other texts as the
// database compares names (ignoring case), Null equals only Null.
bool fnc_FeldGleich(const QVariant& a, const QVariant& b);

#pragma once
// The filter lists of the two maintenance list windows (the customer query and
// the bulk deletion): up to six slots above a grid, each offering only the
// values still possible under the choices made, the order of the choices, the
// WHERE clause of the chosen slots with bound values, the sort of a marked
// column, the reset. A window is a configuration (FilterKonfig) and keeps one
// FilterListe; the controls' values are mirrored into it before a query is
// built. Nothing here needs a window.
#include "platform/database.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

enum class SlotArt {
    Keiner,   // slot not used
    Text,     // column = the list's text
    Kunde,    // Kunden.KundenID = ChosenKundenID (the key of the chosen entry)
    Nummer,   // column = the leading number of the list's text
    Datum,    // slot 5: date column between the two pickers
};

struct FilterSlot {
    SlotArt art = SlotArt::Keiner;
    QString spalte;           // the column the WHERE piece compares
    QString füllUngefiltert;  // value [, key] of the unfiltered list
    QString füllGefiltert;    // value [, key] FROM the slot's join (the WHERE follows)
    QString präfixDe, präfixEn;   // count caption: "PLZ (" + n + ")"
    QString code;             // error code of the fill ("B1_02")
    // The table the slot's column belongs to, and for a list filtered over
    // the customer-wide join (every customer with all its protocols and all
    // its devices) its select list: that join is then read as semijoins.
    QString tabelle{};
    QString kundenweit{};     // e.g. "SELECT DISTINCT Kunden.PLZ"; empty: füllGefiltert
};

struct FilterKonfig {
    std::array<FilterSlot, 6> plätze;
    QString datumSpalte;        // e.g. Protokoll.ErstellDatum
    int datumJahre = 0;         // the pickers show the date plus this many years
    QString datumUngefiltert;   // SELECT MIN(d), MAX(d) FROM ...
    QString datumGefiltert;     // SELECT MIN(d), MAX(d) FROM join (the WHERE follows)
    bool datumKundenweit = false;   // the date range over the customer-wide join
    QString gitterAbfrage;      // select list and FROM of the grid
    QString gitterGruppe;       // GROUP BY of the grid (after the WHERE), or empty
    // A condition that leaves out rows equal to one kept (the DISTINCT of the
    // grid, as a test per row, so that rows come in the order of an index
    // without reading them all first); ANDed to the WHERE, or empty.
    QString gitterEindeutig;
    // SELECT COUNT(*) over the grid's FROM (the WHERE follows), where a row of
    // the grid is a row of that join; empty: the grid's rows are counted.
    QString zählAbfrage;
    std::vector<QString> sortFelder;   // sort field of each grid column, "" = none
};

struct FilterEintrag {
    QString text;
    QVariant schlüssel;   // the customer's key, the protocol's number; null for text slots
};

class FilterListe {
public:
    explicit FilterListe(FilterKonfig k) : m_k(std::move(k)) {}
    const FilterKonfig& konfig() const { return m_k; }

    // ---- State, named as the windows' state ----
    std::array<int, 6> FilterOrder{};
    int ChoiceCounter = 0;
    bool FilterActive = false;
    QVariant ChosenKundenID = 0;
    QDate FocusDate;
    int SortColumn = 0;
    bool SortAscending = true;

    // ---- The controls' values (the window mirrors them) ----
    std::array<QString, 6> text;         // current text of each slot's list
    std::array<QVariant, 6> schlüssel;   // key of the entry chosen last in each slot
    QDate von, bis;

    // Load and reset: no choice, ascending by the first column. FocusDate stays.
    void zurücksetzen();
    // A choice of a list slot: nothing for an empty text or a list of fewer
    // than two entries (false). The customer slot takes the entry's key.
    bool listeWählen(int slot, const QString& eintragText, const QVariant& eintragSchlüssel, int einträge);
    // A change of the date range: accepted when von < bis; else false (the
    // picker goes back to FocusDate).
    bool datumWählen();
    void fnc_BuildArray(int slot);

    struct Where {
        QString sql;              // "" or "WHERE ..."
        Params params;
        QString ohneNummer;       // a number slot's text without a leading number (the chosen key is used)
    };
    Where fnc_Where() const;
    QString fnc_OrderBy() const;
    // A date as the bound value of the WHERE clause, or null when it is none.
    static QVariant changedate(const QVariant& wert);

    // The statement of a list slot's fill under the current filter.
    std::pair<QString, Params> füllAbfrage(int slot) const;
    // The entries of a list slot under the current filter, in list order;
    // values without content are left out.
    std::vector<FilterEintrag> einträge(Datenbank& db, int slot) const;
    // The statement of the date range under the current filter.
    std::pair<QString, Params> datumsAbfrage() const;
    // Earliest and latest date (shifted) under the current filter; none when
    // there is no date.
    std::optional<std::pair<QDate, QDate>> datumsbereich(Datenbank& db) const;
    // The grid's statement: query + WHERE + ORDER BY.
    std::pair<QString, Params> gitterAbfrage() const;
    // The count of the grid's rows: the count statement + WHERE, or a count
    // over the grid's statement.
    std::pair<QString, Params> zählAbfrage() const;
    // "PLZ (" + n + ")" in the language; null for other languages.
    QString zählText(int slot, int n, int sprache) const;

private:
    // The WHERE pieces of the chosen slots of one table (all slots for "").
    Where teilWhere(const QString& tabelle) const;
    // A select over the customer-wide join, values of `wertTabelle`.
    std::pair<QString, Params> kundenweit(const QString& auswahl, const QString& wertTabelle) const;
    FilterKonfig m_k;
};

// A date plus years as a calendar counts it: 29 February gives 28 February.
QDate fnc_PlusJahre(const QDate& d, int jahre);
// The SQL expression of that for a date column (SQLite's date() would give 1 March).
QString fnc_SqlPlusJahre(const QString& spalte, int jahre);

// The two configurations.
FilterKonfig fnc_KonfigKundenabfrage();
FilterKonfig fnc_KonfigErweitertesLöschen();

// Deletes the protocols with their measured values, safety and blood-pressure
// checks in one transaction (raises the database's error; nothing deleted then).
void fnc_ProtokolleLöschen(Datenbank& db, const std::vector<qint64>& ids);

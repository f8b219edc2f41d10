/*
 * Collects a workbook in memory and writes it as an .xlsx file through libxlsxwriter, then hands
 * the file to an opener. Tabellenblatt keeps its cells in a map keyed by (row, column), each cell
 * with a value and a ZellStil, and also keeps column widths and charts. Arbeitsmappe owns the
 * sheets; speichern checks every cell position, switches this thread to the C locale and replays
 * the maps into the writer, sharing one lxw_format per distinct style. fnc_ExcelAnzeigen writes
 * the global workbook to gExcelPfad and opens it through the installed opener or
 * fnc_DesktopÖffnen. Its write and open reasons go to two function-local statics, so
 * fnc_OpenExcelWorkbook must come first or it fails with a null-parameter error.
 */
#include "platform/spreadsheet.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <xlsxwriter.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

namespace {
// The highest zero-based row and column index that imBereich accepts, and the longest text that
// schreibeText keeps; a cell past these limits fails speichern before any file is made.
constexpr int kMaxZeile = 1048575;
constexpr int kMaxSpalte = 16383;
constexpr int kMaxText = 32767;

// Inclusive on both ends: row 1048575 passes, while 1048576 and -1 do not.
bool imBereich(int zeile, int spalte)
{
    return zeile >= 0 && zeile <= kMaxZeile && spalte >= 0 && spalte <= kMaxSpalte;
}

// A function-local static, so it is built on first use. It stays empty until setzeTabellenÖffner
// sets it, and fnc_ExcelSchreibenUndÖffnen falls back to fnc_DesktopÖffnen while it is empty.
std::function<std::optional<AppError>(const QString&)>& öffner()
{
    static std::function<std::optional<AppError>(const QString&)> f;
    return f;
}

// The reason the last fnc_ExcelAnzeigen could not write its file; it is reset at the start of
// every call.
std::optional<AppError>& letzterFehler()
{
    static std::optional<AppError> e;
    return e;
}

// The reason the file written by the last fnc_ExcelAnzeigen was not opened; it is filled through
// the pointer that fnc_ExcelSchreibenUndÖffnen receives.
std::optional<AppError>& öffnenFehler()
{
    static std::optional<AppError> e;
    return e;
}

// xdg-open's exit codes as its manual gives them: its words when it said
// none of its own.
QString xdgExitText(int code)
{
    // Used only when xdg-open wrote nothing to its message file; any other code, including -1 for
    // an unreadable status, gets the generic text with the number.
    switch (code) {
    case öffnerCode::kAufruf: return QStringLiteral("xdg-open: error in command line syntax");
    case öffnerCode::kDateiFehlt: return QStringLiteral("xdg-open: the file does not exist");
    case öffnerCode::kKeinProgramm: return QStringLiteral("xdg-open: a required tool could not be found");
    case öffnerCode::kFehlgeschlagen: return QStringLiteral("xdg-open: the action failed");
    case öffnerCode::kNichtStartbar: return QStringLiteral("xdg-open: cannot be run");
    case öffnerCode::kNichtGefunden: return QStringLiteral("xdg-open: not found");
    default: return QStringLiteral("xdg-open: exit code %1").arg(code);
    }
}

// The writer's error `code`: its English words (lxw_strerror) into the log,
// with what the program adds (`zusatz`: the cell, the sheet), and as the
// description, with its kind for the message tables.
AppError mappenFehler(int code, const QString& pfad, const QString& zusatz = QString())
{
    // The library's text for the code becomes both the logged words and the AppError description,
    // and mitMappenCode attaches the numeric code.
    const QString worte = QString::fromUtf8(lxw_strerror(lxw_error(code)));
    // Example: zusatz "sheet Daten" is logged as " (sheet Daten)"; an empty zusatz adds nothing.
    const QString dazu = zusatz.isEmpty() ? QString() : QStringLiteral(" (") + zusatz + u')';
    qWarning("tamrix408: workbook %s not written: writer error %d: %s%s", qUtf8Printable(pfad), code,
             qUtf8Printable(worte), qUtf8Printable(dazu));
    return AppError(fehler::kPfadFehler, worte).mitMappenCode(code, worte);
}

// The writer could not create the file. Its code does not say why; the
// system does, for the same call made once more at once (the file opened
// for writing, made when missing: what the writer does). Should that call
// succeed now, the writer's code is the reason. A file it makes is removed
// with the failed workbook's.
AppError anlegenFehler(const QString& pfad)
{
    // errno is cleared first so that a failure reads a fresh value; it is only read when open
    // fails.
    errno = 0;
    // O_CREAT without O_TRUNC opens an existing file without emptying it; the umask filters 0666.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    const int code = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    // Built in both cases, so the writer's words reach the log even when the system's reason is
    // returned.
    AppError writer = mappenFehler(LXW_ERROR_CREATING_XLSX_FILE, pfad);
    if (code == 0)
        return writer;
    qWarning("tamrix408: workbook %s: the system: %s", qUtf8Printable(pfad),
             qUtf8Printable(fnc_SystemWorte(code)));
    return fnc_SystemFehler(fehler::kPfadFehler, code);
}

// The folder where the opener's shell leaves xdg-open's exit code and
// complaint: made at the first hand-over (again at the next while it cannot
// be made), removed with the process's end.
class Ablage {
public:
    // Runs at process exit for the static in fnc_DesktopÖffnen and removes the folder together
    // with any status and message files left in it.
    ~Ablage()
    {
        if (!m_ordner.isEmpty())
            QDir(m_ordner).removeRecursively();
    }
    // The folder; empty when it cannot be made, the system's error number in `code`.
    QString ordner(int& code)
    {
        // mkdtemp is only tried while no folder exists, so a failure is retried on the next call
        // and a folder once made is reused by every later call.
        if (m_ordner.isEmpty()) {
            // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable
            // buffer; QByteArray::data() gives one.
            QByteArray muster =
                QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("tamrix-oeffnen-XXXXXX")));
            errno = 0;
            if (::mkdtemp(muster.data()))
                m_ordner = QFile::decodeName(muster);
            else
                code = errno;
        }
        return m_ordner;
    }

private:
    QString m_ordner;
};

// Numbers in the file must carry a decimal point. The writer formats them with
// the C library, which follows the locale of the calling thread; for the time
// of writing this thread uses the "C" locale, whatever the process was set to.
class CLocaleFürDiesenThread {
public:
    CLocaleFürDiesenThread()
    {
        // With a null base, newlocale builds a fresh C locale object. If that fails, the thread
        // keeps its own locale for the write.
        m_c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (m_c)
            m_alt = uselocale(m_c);
    }
    ~CLocaleFürDiesenThread()
    {
        if (m_c) {
            // The old locale is restored before the C locale is freed, because a locale still in
            // use by the thread must not be freed.
            uselocale(m_alt);
            freelocale(m_c);
        }
    }

private:
    locale_t m_c = nullptr;
    locale_t m_alt = nullptr;
};

QString spaltenText(const QVariant& v)
{
    // This is the text whose length spaltenbreitenAnpassen measures. A double keeps up to 15
    // significant digits: 1.0/3 becomes "0.333333333333333", 17 characters.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    // A date is measured by its kurzDatum text; a time of day other than midnight adds nine
    // characters for the time part.
    if (v.typeId() == QMetaType::QDateTime)
        return kurzDatum(v.toDateTime().date()) + (v.toDateTime().time() == QTime(0, 0) ? QString() : QStringLiteral(" 00:00:00"));
    return v.toString();
}
}  // namespace

bool ZellStil::operator<(const ZellStil& o) const
{
    // Compares every field in order, which gives a strict weak ordering usable as the key of the
    // format cache in speichern; two styles equal in all six fields share one lxw_format.
    return std::tie(fett, zahlenformat, formatNummer, rahmen, rahmenFarbe, füllFarbe) <
           std::tie(o.fett, o.zahlenformat, o.formatNummer, o.rahmen, o.rahmenFarbe, o.füllFarbe);
}

// ---- Tabellenblatt -----------------------------------------------------------

Tabellenblatt::Zelle& Tabellenblatt::zelle(int zeile, int spalte)
{
    // operator[] creates an empty cell when none exists, so every caller, the range stylers
    // included, adds entries to the map.
    return m_zellen[{zeile, spalte}];
}

void Tabellenblatt::schreibeText(int zeile, int spalte, const QString& text, const ZellStil& stil)
{
    auto& z = zelle(zeile, spalte);
    // Longer texts are cut, counted in UTF-16 code units: a text of 40000 keeps its first 32767.
    z.wert = text.left(kMaxText);
    z.stil = stil;
}

void Tabellenblatt::schreibeZahl(int zeile, int spalte, double zahl, const ZellStil& stil)
{
    auto& z = zelle(zeile, spalte);
    // A number the file format cannot hold (NaN, infinity) leaves the cell empty.
    z.wert = std::isfinite(zahl) ? QVariant(zahl) : QVariant();
    z.stil = stil;
}

void Tabellenblatt::schreibeDatum(int zeile, int spalte, const QDateTime& zeit, const ZellStil& stil)
{
    auto& z = zelle(zeile, spalte);
    // An invalid date-time leaves the cell blank but keeps its style, so a border or fill still
    // shows.
    z.wert = zeit.isValid() ? QVariant(zeit) : QVariant();
    z.stil = stil;
}

void Tabellenblatt::schreibeDatum(int zeile, int spalte, const QDate& datum, const ZellStil& stil)
{
    // A date is stored as that date at midnight, which later makes speichern pick the short date
    // without time.
    schreibeDatum(zeile, spalte, datum.isValid() ? QDateTime(datum, QTime(0, 0)) : QDateTime(), stil);
}

void Tabellenblatt::schreibe(int zeile, int spalte, const QVariant& wert, const ZellStil& stil)
{
    // Both a null variant and an invalid one clear the value but still set the style, as the typed
    // writers do for unusable values.
    if (wert.isNull() || !wert.isValid()) {
        auto& z = zelle(zeile, spalte);
        z.wert = QVariant();
        z.stil = stil;
        return;
    }
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        schreibeZahl(zeile, spalte, wert.toDouble(), stil);
        return;
    case QMetaType::Bool:
        // true is stored as the number -1 and false as 0, not as a boolean cell.
        schreibeZahl(zeile, spalte, wert.toBool() ? -1 : 0, stil);
        return;
    case QMetaType::QDate:
        schreibeDatum(zeile, spalte, wert.toDate(), stil);
        return;
    case QMetaType::QDateTime:
        schreibeDatum(zeile, spalte, wert.toDateTime(), stil);
        return;
    default:
        // Every other type is stored as its toString text; a type with no string conversion gives
        // an empty text cell.
        schreibeText(zeile, spalte, wert.toString(), stil);
    }
}

void Tabellenblatt::rahmen(int zeile1, int spalte1, int zeile2, int spalte2, unsigned farbe)
{
    // The corners may come in any order. Each cell of the inclusive rectangle is created if absent
    // and gets the border, keeping its value and the rest of its style.
    for (int z = std::min(zeile1, zeile2); z <= std::max(zeile1, zeile2); ++z)
        for (int s = std::min(spalte1, spalte2); s <= std::max(spalte1, spalte2); ++s) {
            auto& c = zelle(z, s);
            c.stil.rahmen = true;
            c.stil.rahmenFarbe = farbe;
        }
}

void Tabellenblatt::fett(int zeile1, int spalte1, int zeile2, int spalte2)
{
    // Uses the same inclusive rectangle as rahmen, with corners in any order.
    for (int z = std::min(zeile1, zeile2); z <= std::max(zeile1, zeile2); ++z)
        for (int s = std::min(spalte1, spalte2); s <= std::max(spalte1, spalte2); ++s)
            zelle(z, s).stil.fett = true;
}

void Tabellenblatt::füllen(int zeile1, int spalte1, int zeile2, int spalte2, unsigned farbe)
{
    for (int z = std::min(zeile1, zeile2); z <= std::max(zeile1, zeile2); ++z)
        for (int s = std::min(spalte1, spalte2); s <= std::max(spalte1, spalte2); ++s)
            zelle(z, s).stil.füllFarbe = farbe;
}

void Tabellenblatt::spaltenbreite(int ersteSpalte, int letzteSpalte, double breite)
{
    // A later call overwrites an earlier width per column, and spaltenbreitenAnpassen can
    // overwrite them as well.
    for (int s = std::min(ersteSpalte, letzteSpalte); s <= std::max(ersteSpalte, letzteSpalte); ++s)
        m_breiten[s] = breite;
}

void Tabellenblatt::spaltenbreitenAnpassen()
{
    // Finds the widest text per column over the cells that hold a value; blank styled cells are
    // skipped.
    std::map<int, int> längste;
    for (const auto& [pos, z] : m_zellen)
        if (!z.wert.isNull())
            längste[pos.second] = std::max(längste[pos.second], int(spaltenText(z.wert).size()));
    for (const auto& [spalte, länge] : längste)
        m_breiten[spalte] = std::clamp(länge + 2, 8, 80);
}

QVariant Tabellenblatt::wert(int zeile, int spalte) const
{
    auto it = m_zellen.find({zeile, spalte});
    // Uses find rather than zelle(), so reading never adds an entry.
    return it == m_zellen.end() ? QVariant() : it->second.wert;
}

// ---- Arbeitsmappe ------------------------------------------------------------

QString fnc_GültigerBlattname(const QString& name)
{
    QString n = name;
    for (QChar& c : n)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    // A leading or trailing apostrophe is not allowed either.
    while (n.startsWith(QLatin1Char('\'')))
        n.replace(0, 1, QLatin1Char('_'));
    while (n.endsWith(QLatin1Char('\'')))
        n.replace(n.size() - 1, 1, QLatin1Char('_'));
    // The length is cut after the replacements, counted in UTF-16 code units.
    n = n.left(31);
    // A name that is empty or only spaces gets the fallback; a name like "  x" keeps its spaces.
    if (n.trimmed().isEmpty())
        n = QStringLiteral("Sheet");
    return n;
}

Tabellenblatt* Arbeitsmappe::findeBlatt(const QString& name)
{
    // Compares after the same cleaning that blatt applies, ignoring case, so "a/b" finds a sheet
    // named "A_B".
    const QString n = fnc_GültigerBlattname(name);
    for (auto& b : m_blätter)
        if (b->name().compare(n, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Tabellenblatt& Arbeitsmappe::blatt(const QString& name)
{
    if (Tabellenblatt* b = findeBlatt(name))
        return *b;
    // New sheets go to the end, so the sheet order in the file is the order of first request.
    m_blätter.push_back(std::make_unique<Tabellenblatt>(fnc_GültigerBlattname(name)));
    return *m_blätter.back();
}

bool Arbeitsmappe::speichern(const QString& pfad, AppError* fehler) const
{
    auto fail = [&](const AppError& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    // An empty path goes through anlegenFehler, where open on an empty name fails, so the caller
    // gets a system error rather than a writer code.
    if (pfad.isEmpty())
        return fail(anlegenFehler(pfad));
    // All positions are checked before workbook_new, so an out-of-range cell leaves no file
    // behind. The first bad cell in map order (lowest row, then column) is the one reported.
    for (const auto& b : m_blätter)
        for (const auto& [pos, z] : b->zellen())
            if (!imBereich(pos.first, pos.second))
                return fail(mappenFehler(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, pfad,
                                         QStringLiteral("sheet %1 row %2 column %3")
                                             .arg(b->name()).arg(pos.first).arg(pos.second)));

    // Held until speichern returns, which covers workbook_close, where the writer produces the
    // file's contents.
    CLocaleFürDiesenThread cLocale;
    const QByteArray datei = QFile::encodeName(pfad);
    lxw_workbook* wb = workbook_new(datei.constData());
    // A null workbook is reported as a memory failure; a file that cannot be created is handled
    // after workbook_close.
    if (!wb)
        return fail(mappenFehler(LXW_ERROR_MEMORY_MALLOC_FAILED, pfad));

    std::map<ZellStil, lxw_format*> formate;
    // stil is taken by copy, so the date default below changes only the cache key and not the
    // cell.
    auto format = [&](ZellStil stil, bool istDatum, bool mitZeit) -> lxw_format* {
        // A date without a format of its own takes the built-in short date,
        // which the spreadsheet program shows as its user writes dates.
        if (istDatum && stil.zahlenformat.isEmpty() && stil.formatNummer == ZellStil::kKeinFormat)
            stil.formatNummer = mitZeit ? ZellStil::kKurzdatumZeit : ZellStil::kKurzdatum;
        // A style with nothing set needs no format, and the writer uses its default. A blank cell
        // with such a style is not written at all.
        if (!stil.fett && !stil.rahmen && stil.zahlenformat.isEmpty() && stil.formatNummer == ZellStil::kKeinFormat &&
            stil.füllFarbe == ZellStil::kKeineFüllung)
            return nullptr;
        // Equal styles reuse one format, which keeps the file's style table to one entry per
        // distinct ZellStil.
        auto it = formate.find(stil);
        if (it != formate.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb);
        if (stil.fett)
            format_set_bold(f);
        // A built-in index wins over a custom text; the writer takes the index as uint8_t.
        if (stil.formatNummer != ZellStil::kKeinFormat)
            format_set_num_format_index(f, uint8_t(stil.formatNummer));
        else if (!stil.zahlenformat.isEmpty())
            format_set_num_format(f, stil.zahlenformat.toUtf8().constData());
        if (stil.rahmen) {
            format_set_border(f, LXW_BORDER_THIN);
            // kAutomatisch leaves the writer's default border colour.
            if (stil.rahmenFarbe != ZellStil::kAutomatisch)
                format_set_border_color(f, stil.rahmenFarbe);
        }
        if (stil.füllFarbe != ZellStil::kKeineFüllung) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, stil.füllFarbe);
        }
        formate[stil] = f;
        return f;
    };

    // Only the first error of the many writer calls is kept. Writing carries on so that
    // workbook_close still runs and frees the writer.
    lxw_error err = LXW_NO_ERROR;
    auto prüfe = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR)
            err = e;
    };
    // A workbook without sheets still gets one sheet with the writer's default name.
    if (m_blätter.empty())
        workbook_add_worksheet(wb, nullptr);
    for (const auto& b : m_blätter) {
        const QByteArray blattName = b->name().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, blattName.constData());
        if (!ws) {
            // The writer refuses the name (or has no memory for the sheet).
            const lxw_error name = workbook_validate_sheet_name(wb, blattName.constData());
            // The half-built workbook is closed to free it, and whatever file it left is removed.
            workbook_close(wb);
            QFile::remove(pfad);
            return fail(mappenFehler(name != LXW_NO_ERROR ? name : LXW_ERROR_MEMORY_MALLOC_FAILED, pfad,
                                     QStringLiteral("sheet ") + b->name()));
        }
        if (b->aktiv())
            worksheet_activate(ws);
        // Only a selection set with auswählen (not the initial -1) and inside the limits is
        // written; the one cell is both start and end of the range.
        if (b->auswahl().first >= 0 && imBereich(b->auswahl().first, b->auswahl().second))
            worksheet_set_selection(ws, lxw_row_t(b->auswahl().first), lxw_col_t(b->auswahl().second),
                                    lxw_row_t(b->auswahl().first), lxw_col_t(b->auswahl().second));
        for (const auto& [spalte, breite] : b->breiten())
            prüfe(worksheet_set_column(ws, lxw_col_t(spalte), lxw_col_t(spalte), breite, nullptr));
        for (const auto& [pos, z] : b->zellen()) {
            const auto zeile = lxw_row_t(pos.first);
            const auto spalte = lxw_col_t(pos.second);
            const QVariant& v = z.wert;
            // A blank is written only when its style needs a format; otherwise the cell is left
            // out of the file.
            if (v.isNull()) {
                if (lxw_format* f = format(z.stil, false, false))
                    prüfe(worksheet_write_blank(ws, zeile, spalte, f));
            } else if (v.typeId() == QMetaType::Double) {
                prüfe(worksheet_write_number(ws, zeile, spalte, v.toDouble(), format(z.stil, false, false)));
            } else if (v.typeId() == QMetaType::QDateTime) {
                const QDateTime t = v.toDateTime();
                // Dates before 1900 are written as text in the regional form instead of as a date
                // value.
                if (t.date().year() < 1900) {
                    prüfe(worksheet_write_string(ws, zeile, spalte, fnc_RegionalDatum(t.date()).toUtf8().constData(),
                                                 format(z.stil, false, false)));
                } else {
                    lxw_datetime d{t.date().year(), t.date().month(), t.date().day(),
                                   t.time().hour(), t.time().minute(), t.time().second() + t.time().msec() / 1000.0};
                    // mitZeit holds for any time other than midnight and picks kKurzdatumZeit over
                    // kKurzdatum when the style has no format of its own.
                    prüfe(worksheet_write_datetime(ws, zeile, spalte, &d, format(z.stil, true, t.time() != QTime(0, 0))));
                }
            } else {
                prüfe(worksheet_write_string(ws, zeile, spalte, v.toString().toUtf8().constData(), format(z.stil, false, false)));
            }
        }
        for (const BlattDiagramm& d : b->diagramme()) {
            // Art::Punkte maps to a straight-line scatter chart with markers.
            lxw_chart* c = workbook_add_chart(wb, d.art == BlattDiagramm::Art::Linie ? LXW_CHART_LINE
                                                                                : LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
            // A chart the writer cannot make is skipped without recording an error.
            if (!c)
                continue;
            for (const auto& r : d.reihen) {
                lxw_chart_series* s = chart_add_series(c, nullptr, nullptr);
                // The ranges name this sheet and include both the first and the last row;
                // categories and values share the same rows.
                chart_series_set_categories(s, blattName.constData(), lxw_row_t(r.ersteZeile), lxw_col_t(r.kategorieSpalte),
                                            lxw_row_t(r.letzteZeile), lxw_col_t(r.kategorieSpalte));
                chart_series_set_values(s, blattName.constData(), lxw_row_t(r.ersteZeile), lxw_col_t(r.wertSpalte),
                                        lxw_row_t(r.letzteZeile), lxw_col_t(r.wertSpalte));
                if (!r.name.isEmpty())
                    chart_series_set_name(s, r.name.toUtf8().constData());
            }
            if (!d.titel.isEmpty())
                chart_title_set_name(c, d.titel.toUtf8().constData());
            if (!d.xTitel.isEmpty())
                chart_axis_set_name(c->x_axis, d.xTitel.toUtf8().constData());
            if (!d.yTitel.isEmpty())
                chart_axis_set_name(c->y_axis, d.yTitel.toUtf8().constData());
            if (!d.yMin.isNull())
                chart_axis_set_min(c->y_axis, d.yMin.toDouble());
            if (!d.yMax.isNull())
                chart_axis_set_max(c->y_axis, d.yMax.toDouble());
            // The value at which the category axis crosses the value axis
            // belongs to the value axis (the file writes it on the category axis).
            if (!d.xKreuzung.isNull())
                chart_axis_set_crossing(c->y_axis, d.xKreuzung.toDouble());
            else if (!d.yMin.isNull() && d.art == BlattDiagramm::Art::Linie)
                chart_axis_set_crossing(c->y_axis, d.yMin.toDouble());
            if (!d.legende)
                chart_legend_set_position(c, LXW_CHART_LEGEND_NONE);
            // The chart is inserted at its top-left cell; a failure is recorded, but later charts
            // are still added.
            prüfe(worksheet_insert_chart(ws, lxw_row_t(d.zeile), lxw_col_t(d.spalte), c));
        }
    }
    // Close runs even after an earlier error, since it frees the workbook.
    const lxw_error zu = workbook_close(wb);
    if (zu != LXW_NO_ERROR || err != LXW_NO_ERROR) {
        // A close failure outranks errors from the earlier writer calls.
        const lxw_error code = zu != LXW_NO_ERROR ? zu : err;
        const AppError grund =
            code == LXW_ERROR_CREATING_XLSX_FILE ? anlegenFehler(pfad) : mappenFehler(code, pfad);
        // On any failure the file is removed, including one just made by anlegenFehler's probe, so
        // a failed save leaves no partial workbook.
        QFile::remove(pfad);
        return fail(grund);
    }
    return true;
}

// ---- The program's spreadsheet link -------------------------------------------

std::shared_ptr<Arbeitsmappe> gExcelWorkbook;
QString gExcelPfad;

void setzeTabellenÖffner(std::function<std::optional<AppError>(const QString&)> f)
{
    // Moving in an empty function makes fnc_DesktopÖffnen the default again.
    öffner() = std::move(f);
}

std::optional<AppError> fnc_DesktopÖffnen(const QString& pfad, int wartenMs)
{
    // xdg-open runs detached (the program it starts outlives this one); a
    // small shell around it leaves its exit code and its complaint in files
    // of a folder that goes with this process.
    static Ablage ablage;
    // Numbers each hand-over, so several calls in one process use separate status and message
    // files in the shared folder.
    static int nr = 0;
    int ordnerCode = 0;
    const QString ordner = ablage.ordner(ordnerCode);
    if (ordner.isEmpty()) {
        qWarning("tamrix408: %s not handed to xdg-open: no folder for its report in %s: %s", qUtf8Printable(pfad),
                 qUtf8Printable(QDir::tempPath()), qUtf8Printable(fnc_SystemWorte(ordnerCode)));
        // Nothing is launched when the report folder cannot be made.
        return fnc_SystemFehler(fehler::kPfadFehler, ordnerCode, QDir::tempPath());
    }
    ++nr;
    const QString status = QDir(ordner).filePath(QStringLiteral("%1.status").arg(nr));
    const QString meldung = QDir(ordner).filePath(QStringLiteral("%1.err").arg(nr));
    QProcess p;
    p.setProgram(QStringLiteral("/bin/sh"));
    // The path and the file names reach the script as $1..$3 after the $0 placeholder "sh", so
    // none is spliced into the script text. The status file is written only after xdg-open ends,
    // and it holds xdg-open's exit code.
    p.setArguments({QStringLiteral("-c"),
                    QStringLiteral("xdg-open \"$1\" 2>\"$2\"; echo $? >\"$3\""),
                    QStringLiteral("sh"), pfad, meldung, status});
    // All three standard streams go to the null device, so the detached shell keeps none of this
    // process's streams.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // This fails only when the shell cannot be started; a missing xdg-open shows up instead as the
    // shell's exit code in the status file.
    if (!p.startDetached()) {
        const QString worte = p.errorString();
        qWarning("tamrix408: %s not handed to xdg-open: %s", qUtf8Printable(pfad), qUtf8Printable(worte));
        return AppError(fehler::kPfadFehler, worte).mitÖffnerCode(öffnerCode::kNichtStartbar, worte);
    }
    // The code is one short write: a file that is not empty holds all of it.
    // The wait is on another program, in real time (not scaled).
    const QDeadlineTimer frist(wartenMs);
    const auto da = [&] { return QFileInfo(status).size() > 0; };
    // Polls every 50 ms until the status file has content or the deadline passes.
    warteBis([&] { return da() || frist.hasExpired(); }, -1, 50);
    if (!da())
        return std::nullopt;   // still at work: the program is coming up
    QFile s(status);
    bool ok = false;
    int code = -1;
    // A status that does not parse as an integer leaves ok false.
    if (s.open(QIODevice::ReadOnly))
        code = QString::fromLocal8Bit(s.readAll()).trimmed().toInt(&ok);
    QFile e(meldung);
    QString text;
    if (e.open(QIODevice::ReadOnly))
        text = QString::fromLocal8Bit(e.readAll()).trimmed();
    // Both files are removed once read so the folder does not fill up; a report still pending at
    // the timeout stays until the folder is removed at exit.
    QFile::remove(status);
    QFile::remove(meldung);
    if (ok && code == 0)
        return std::nullopt;
    // An unreadable status counts as code -1, which xdgExitText shows by its number.
    if (!ok)
        code = -1;
    // Its own words (its last line) are the description; the kind is its code.
    const QStringList zeilen = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Example: the message "line one\nNo application" yields "No application" as the description,
    // while the log joins every line with " | ".
    const QString worte = zeilen.isEmpty() ? xdgExitText(code) : zeilen.constLast().trimmed();
    qWarning("tamrix408: xdg-open did not open %s: exit code %d: %s", qUtf8Printable(pfad), code,
             qUtf8Printable(zeilen.isEmpty() ? worte : zeilen.join(QStringLiteral(" | "))));
    return AppError(fehler::kPfadFehler, worte).mitÖffnerCode(code, worte);
}

bool fnc_ExcelSchreibenUndÖffnen(const Arbeitsmappe& mappe, const QString& pfad, AppError* fehler,
                                 std::optional<AppError>* nichtGeöffnet)
{
    if (!mappe.speichern(pfad, fehler))
        return false;
    const QString voll = QFileInfo(pfad).absoluteFilePath();
    // The opener gets the absolute path, so the result does not depend on the working folder; an
    // installed opener replaces xdg-open entirely.
    std::optional<AppError> grund = öffner() ? öffner()(voll) : fnc_DesktopÖffnen(voll);
    // The open result travels only through this pointer; the return stays true once the file is
    // written.
    if (nichtGeöffnet)
        *nichtGeöffnet = std::move(grund);
    return true;
}

Arbeitsmappe& fnc_OpenExcelWorkbook(const QString& pfad)
{
    // Each call replaces the previous workbook and its path.
    gExcelWorkbook = std::make_shared<Arbeitsmappe>();
    gExcelPfad = pfad;
    return *gExcelWorkbook;
}

bool fnc_ExcelAnzeigen()
{
    // Both reasons are cleared first, so they describe only this call.
    letzterFehler().reset();
    öffnenFehler().reset();
    if (!gExcelWorkbook) {
        // Without a workbook, the writer's null-parameter code stands as the reason, logged with
        // "no workbook".
        letzterFehler() =
            mappenFehler(LXW_ERROR_NULL_PARAMETER_IGNORED, gExcelPfad, QStringLiteral("no workbook"));
        return false;
    }
    // A placeholder reason that speichern overwrites on failure.
    AppError grund(fehler::kPfadFehler, QString());
    // öffnenFehler() is passed by address, so the opener's answer lands directly in the static.
    if (!fnc_ExcelSchreibenUndÖffnen(*gExcelWorkbook, gExcelPfad, &grund, &öffnenFehler())) {
        letzterFehler() = grund;
        return false;
    }
    return true;
}

std::optional<AppError> fnc_ExcelÖffnenFehler() { return öffnenFehler(); }

int fnc_ActivateExcel()
{
    // Returns -1 without touching any state.
    return -1;
}

std::optional<AppError> fnc_ExcelFehler()
{
    return letzterFehler();
}

QString fnc_NeuerExcelPfad(const QString& basis)
{
    // The stamp is precise to the second. A second call within the same second gets _2, then _3,
    // until a free name is found.
    const QString stamm = basis + QLatin1Char('_') + jetzt().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString pfad = QDir::current().absoluteFilePath(stamm + QStringLiteral(".xlsx"));
    // The counter starts at 2 and rises while a file of that name exists; the check and the later
    // creation are separate steps.
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = QDir::current().absoluteFilePath(stamm + QStringLiteral("_%1.xlsx").arg(n));
    return pfad;
}

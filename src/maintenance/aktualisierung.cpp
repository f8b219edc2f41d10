#include "maintenance/aktualisierung.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "texts/meldungen_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

std::function<std::vector<SchemaSchritt>()> s_schema;
bool s_sicherungScheitert = false;

const QString kAlias = QStringLiteral("neu");
constexpr int32_t kAbgebrochen = 3059;   // operation cancelled by the user

const char* const kNebendateien[] = {"-journal", "-wal", "-shm"};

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

bool hatTabelle(Datenbank& db, const QString& schema, const QString& tabelle)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?1")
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

QString schlüsselSpalte(Datenbank& db, const QString& schema, const QString& tabelle)
{
    return db.scalar(QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) WHERE pk = 1"), {tabelle, schema})
        .toString();
}

// An error of one table: its name goes into the description.
[[noreturn]] void tabellenFehler(const QString& tabelle, const AppError& e)
{
    throw AppError(e.nummer(), QStringLiteral("Tabelle '%1': %2").arg(tabelle, e.beschreibung()));
}

// One migration inside the transaction: statements counted for the progress.
class Migration {
public:
    Migration(Datenbank& db, const UpdateFortschritt& f, int schritte) : m_db(db), m_fortschritt(f), m_schritte(schritte) {}

    void schritt(const QString& tabelle)
    {
        ++m_schritt;
        if (m_fortschritt && !m_fortschritt(m_schritt, m_schritte, tabelle))
            throw AppError(kAbgebrochen, QStringLiteral("Tabelle '%1': abgebrochen").arg(tabelle));
    }

    // Empties the new file's table and appends the live rows, columns by name.
    // `pflicht`: a table the live lacks fails too (else it is skipped).
    void kopieren(const QString& tabelle, bool pflicht = false)
    {
        schritt(tabelle);
        try {
            if (!hatTabelle(m_db, QStringLiteral("main"), tabelle)) {
                if (pflicht)
                    throw AppError(fehler::kTabelleNichtGefunden,
                                   QStringLiteral("die laufende Datenbank hat diese Tabelle nicht"));
                return;
            }
            if (!hatTabelle(m_db, kAlias, tabelle))
                throw AppError(fehler::kTabelleNichtGefunden,
                               QStringLiteral("die neue Datenbank hat diese Tabelle nicht"));
            const QStringList live = spalten(m_db, QStringLiteral("main"), tabelle);
            const QStringList neu = spalten(m_db, kAlias, tabelle);
            QStringList liste;
            for (const QString& s : live) {
                if (!neu.contains(s, Qt::CaseInsensitive))
                    throw AppError(fehler::kElementNichtGefunden,
                                   QStringLiteral("die neue Datenbank hat die Spalte '%1' nicht").arg(s));
                liste << q(s);
            }
            const QString l = liste.join(QStringLiteral(", "));
            m_db.execute(QStringLiteral("DELETE FROM %1.%2").arg(q(kAlias), q(tabelle)));
            m_db.execute(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM main.%2").arg(q(kAlias), q(tabelle), l));
        } catch (const AppError& e) {
            if (e.nummer() == kAbgebrochen)
                throw;
            tabellenFehler(tabelle, e);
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

private:
    Datenbank& m_db;
    const UpdateFortschritt& m_fortschritt;
    int m_schritte;
    int m_schritt = 0;
};

// The calibration merge. True when the disc's calibration became current.
bool kalibrierung(Migration& m)
{
    Datenbank& db = m.db();
    const QString nk = QStringLiteral("Normalkalibrierdaten");
    const QString nkNeu = QStringLiteral("Normalkalibrierdaten_neu");
    const QString hk = QStringLiteral("Hebelarmkalibrierung");
    m.kopieren(nk, true);

    // The current standard is the row with the highest NK_ID.
    QDate liveBis;
    bool liveLeer = true;
    QDate cdBis;
    bool entscheidbar = false;
    try {
        const auto live = db.openSnapshot(QStringLiteral("SELECT kalibriertBis FROM main.Normalkalibrierdaten "
                                                         "ORDER BY NK_ID DESC LIMIT 1"));
        liveLeer = live.RecordCount() == 0;
        if (!liveLeer)
            liveBis = leseDatum(live.rows()[0][0]);
        if (hatTabelle(db, kAlias, nkNeu)) {
            const auto cd = db.openSnapshot(QStringLiteral("SELECT kalibriertBis FROM %1.%2").arg(q(kAlias), q(nkNeu)));
            if (cd.RecordCount() == 1) {
                cdBis = leseDatum(cd.rows()[0][0]);
                entscheidbar = cdBis.isValid() && (liveLeer || liveBis.isValid());
            }
        }
    } catch (const AppError& e) {
        tabellenFehler(nk, e);
    }
    // An old disc must not bring back an older standard.
    const bool übernehmen = entscheidbar && (liveLeer || cdBis > liveBis);

    m.schritt(hk);
    if (übernehmen) {
        const QString schlüssel = schlüsselSpalte(db, kAlias, hk);
        QStringList cdSpalten;
        for (const QString& s : spalten(db, kAlias, hk))
            if (s.compare(schlüssel, Qt::CaseInsensitive) != 0 && s.compare(QStringLiteral("NK_ID"), Qt::CaseInsensitive) != 0)
                cdSpalten << q(s);
        const QString cols = QStringLiteral("SerienNr, Normal, kalibriertVon, kalibriertBis, KalScheinNr, Offset, "
                                            "Gain_R, Gain_L, VK1_R, VK1_L, HebelarmNr, GrenzwStreubreite, AnzahlStreu");
        m.ausführen(hk, QStringLiteral("DROP TABLE IF EXISTS temp.tamrix_hebelarm_cd"));
        m.ausführen(hk, QStringLiteral("CREATE TEMP TABLE tamrix_hebelarm_cd AS SELECT * FROM %1.%2 ORDER BY %3")
                            .arg(q(kAlias), q(hk), schlüssel.isEmpty() ? QStringLiteral("rowid") : q(schlüssel)));
        m.ausführen(nkNeu, QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %1.%4").arg(q(kAlias), q(nk), cols, q(nkNeu)));
        const QVariant neueId = db.scalar(QStringLiteral("SELECT MAX(NK_ID) FROM %1.%2").arg(q(kAlias), q(nk)));
        // The inspector's lever-arm records stay with their own standard; the
        // disc's follow them, belonging to the new one.
        m.kopieren(hk, true);
        const QString l = cdSpalten.join(QStringLiteral(", "));
        m.ausführen(hk, QStringLiteral("INSERT INTO %1.%2 (%3, NK_ID) SELECT %3, ?1 FROM temp.tamrix_hebelarm_cd ORDER BY rowid")
                            .arg(q(kAlias), q(hk), l),
                    {neueId});
        m.ausführen(hk, QStringLiteral("DROP TABLE temp.tamrix_hebelarm_cd"));
    } else {
        m.kopieren(hk, true);
    }
    m.ausführen(nkNeu, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(q(kAlias), q(nkNeu)));
    return übernehmen;
}

void pfad301(Migration& m)
{
    for (const QString& t : fnc_Pfad301Tabellen())
        m.kopieren(t);
}

void pfad203(Migration& m)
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
    }
}

bool entfernen(const QString& pfad)
{
    bool ok = true;
    if (QFileInfo::exists(pfad))
        ok = QFile::remove(pfad);
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(pfad + QLatin1String(e)))
            ok = QFile::remove(pfad + QLatin1String(e)) && ok;
    return ok;
}

QString imOrdner(const QString& ordner, const QString& datei) { return QDir(ordner).absoluteFilePath(datei); }

}  // namespace

void fnc_UpdateSchemaSetzen(std::function<std::vector<SchemaSchritt>()> schritte) { s_schema = std::move(schritte); }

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

bool fnc_SecCopy(Datenbank& live, const QString& ordner, const QDate& datum, QString* pfadAus)
{
    const QString pfad = fnc_SicherungsPfad(ordner, datum);
    try {
        if (s_sicherungScheitert)
            throw AppError(61, QStringLiteral("Datenträger voll: %1").arg(pfad));
        {
            sqlite3* ziel = nullptr;
            const QByteArray p = QFile::encodeName(pfad);
            int rc = sqlite3_open_v2(p.constData(), &ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_backup* b = sqlite3_backup_init(ziel, "main", live.handle(), "main");
                if (b) {
                    sqlite3_backup_step(b, -1);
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
        // Read back: the copy must open, be sound and hold the same tables.
        auto kopie = Datenbank::openReadOnly(pfad);
        const QString ok = kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (ok != QLatin1String("ok") || kopie->userVersion() != live.userVersion()
            || kopie->tableNames() != live.tableNames())
            throw AppError(fehler::kPfadFehler, QStringLiteral("%1: die Sicherung ist nicht lesbar (%2)").arg(pfad, ok));
        kopie->Close();
        if (pfadAus)
            *pfadAus = pfad;
        return true;
    } catch (const AppError& e) {
        entfernen(pfad);
        melde(QStringLiteral("R_02"), e);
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

QString fnc_UpdateDateiPrüfen(const QString& pfad, int neuesteVersion)
{
    const QString name = QFileInfo(pfad).fileName();
    std::unique_ptr<Datenbank> db;
    QString grund;
    try {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(fehler::kDateiNichtGefunden, f.errorString());
        if (!f.read(16).startsWith("SQLite format 3"))
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("keine SQLite-Datenbank"));
        f.close();
        db = Datenbank::openReadOnly(pfad);
        const QString ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (ok != QLatin1String("ok"))
            throw AppError(fehler::kDatenbankFehler, ok);
        if (!db->hasTable(QStringLiteral("System")) || db->userVersion() < 1)
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("keine Tabelle System"));
    } catch (const AppError& e) {
        fnc_Meldung(MeldungWartung::UpdateFremdeDatei, name, e.beschreibung());
        return {};
    }
    if (!db->hasTable(QStringLiteral("ToDo"))) {
        fnc_Meldung(MeldungWartung::KeineUpdateDatenbank);
        return {};
    }
    if (db->userVersion() > neuesteVersion) {
        fnc_Meldung(MeldungWartung::UpdateNeuereVersion, name, QString::number(db->userVersion()),
                    QString::number(neuesteVersion));
        return {};
    }
    QString code;
    try {
        code = db->scalar(QStringLiteral("SELECT Funktion FROM ToDo WHERE ja <> 0 ORDER BY rowid")).toString().trimmed();
    } catch (const AppError& e) {
        code = QStringLiteral("? ") + e.beschreibung();
    }
    if (code != QLatin1String("203") && code != QLatin1String("301") && code != QLatin1String("302")) {
        fnc_Meldung(MeldungWartung::UpdateUnbekannterCode, name, code);
        return {};
    }
    return code;
}

// ---- The migration ---------------------------------------------------------------------

bool fnc_CopyTableContent(Datenbank& live, const QString& neuPfad, const QString& code,
                          const UpdateFortschritt& fortschritt, UpdateBericht* bericht)
{
    // The path follows the live layout: 203 only for a live file without
    // System.Version, whatever the merge gave.
    const bool alt = code == QLatin1String("203") && !fnc_TableSystemExists(live);
    const QStringList& tabellen = alt ? fnc_Pfad203Tabellen() : fnc_Pfad301Tabellen();
    const int schritte = 2 + int(tabellen.size()) + 1;
    QString phase = QStringLiteral("R_10");
    bool angehängt = false;
    try {
        live.attach(neuPfad, kAlias);
        angehängt = true;
        {
            Transaktion t(live);
            Migration m(live, fortschritt, schritte);
            phase = QStringLiteral("R_06");
            const bool neu = kalibrierung(m);
            phase = alt ? QStringLiteral("R_04") : QStringLiteral("R_05");
            alt ? pfad203(m) : pfad301(m);
            phase = QStringLiteral("R_10");
            m.schritt(QStringLiteral("ToDo"));
            m.ausführen(QStringLiteral("ToDo"), QStringLiteral("DROP TABLE %1.ToDo").arg(q(kAlias)));
            t.commit();
            if (bericht) {
                bericht->pfad = alt ? QStringLiteral("203") : QStringLiteral("301");
                bericht->neueKalibrierung = neu;
            }
        }
        live.detach(kAlias);
        return true;
    } catch (const AppError& e) {
        if (angehängt) {
            try {
                live.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tamrix_hebelarm_cd"));
            } catch (const AppError&) {
            }
            try {
                live.detach(kAlias);
            } catch (const AppError&) {
            }
        }
        if (e.nummer() == kAbgebrochen)
            fnc_Meldung(MeldungWartung::UpdateAbgebrochen);
        else
            melde(phase, e);
        return false;
    }
}

bool fnc_NeueDateiEntfernen(const QString& ordner) { return entfernen(imOrdner(ordner, kUpdateLeerDatei)); }

bool fnc_UpdateAusführen(Datenbank& live, const UpdateLauf& lauf, UpdateBericht* bericht)
{
    // No stale state: a pending update is dropped, a left-over file goes.
    gDatenbankUpdate = kFalsch;
    gDatenbankUpdateStand.clear();
    const QString neuPfad = imOrdner(lauf.ordner, kUpdateLeerDatei);
    QString code;
    try {
        if (!entfernen(neuPfad))
            throw AppError(fehler::kPfadFehler, QStringLiteral("'%1' kann nicht gelöscht werden.").arg(neuPfad));
        if (lauf.quelle.trimmed().isEmpty())
            return false;
        if (!s_schema)
            throw AppError(fehler::kDatenbankFehler, QStringLiteral("Die Schemaschritte fehlen."));
        const std::vector<SchemaSchritt> schema = s_schema();
        const QString quelle = QFileInfo(lauf.quelle).isAbsolute() ? lauf.quelle : imOrdner(lauf.ordner, lauf.quelle);
        if (!QFileInfo(quelle).isFile())
            throw AppError(fehler::kDateiNichtGefunden, QStringLiteral("Datei nicht gefunden: %1").arg(quelle));
        if (QFileInfo(quelle).canonicalFilePath() == QFileInfo(live.path()).canonicalFilePath()) {
            fnc_Meldung(MeldungWartung::KeineUpdateDatenbank);
            return false;
        }
        code = fnc_UpdateDateiPrüfen(quelle, schema.back().version);
        if (code.isEmpty())
            return false;
        if (!QFile::copy(quelle, neuPfad))
            throw AppError(fehler::kPfadFehler, QStringLiteral("'%1' kann nicht nach '%2' kopiert werden.").arg(quelle, neuPfad));
        QFile::setPermissions(neuPfad, QFile::permissions(neuPfad) | QFile::WriteOwner | QFile::WriteUser);
    } catch (const AppError& e) {
        entfernen(neuPfad);
        melde(QStringLiteral("R_09"), e);
        return false;
    }

    const QByteArray stand = fnc_DatenbankStand(live.path());
    if (!fnc_SecCopy(live, lauf.ordner, lauf.heute)) {
        entfernen(neuPfad);
        return false;
    }
    try {
        auto neu = Datenbank::open(neuPfad, false);
        migrate(*neu, s_schema());
        neu->Close();
    } catch (const AppError& e) {
        entfernen(neuPfad);
        melde(QStringLiteral("R_10"), e);
        return false;
    }
    if (!fnc_CopyTableContent(live, neuPfad, code, lauf.fortschritt, bericht)) {
        entfernen(neuPfad);
        return false;
    }
    gDatenbankUpdate = kWahr;
    gDatenbankUpdateStand = stand;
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

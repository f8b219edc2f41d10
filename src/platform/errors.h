#pragma once
// The one error type the layers raise. It carries the error number the
// program's procedures branch on, and a description for the error report.
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace fehler {
// Numbers the program branches on.
constexpr int32_t kKeinAktuellerDatensatz = 3021;  // no current record
constexpr int32_t kElementNichtGefunden = 3265;    // item not found in this collection
constexpr int32_t kUngueltigesArgument = 3001;     // invalid argument (a row outside the record set)
constexpr int32_t kDateiInBenutzung = 70;          // permission denied / file in use
constexpr int32_t kPfadFehler = 75;                // path/file access error
constexpr int32_t kModalesFenster = 401;           // a modal window is open
constexpr int32_t kUngueltigerPort = 8002;         // invalid port number
constexpr int32_t kPortBereitsOffen = 8005;        // port already open
constexpr int32_t kTypUnvertraeglich = 13;         // type mismatch
constexpr int32_t kUngueltigerAufruf = 5;          // invalid procedure call or argument
constexpr int32_t kUeberlauf = 6;                  // overflow
constexpr int32_t kIndexAusserhalb = 9;            // subscript out of range
constexpr int32_t kDivisionDurchNull = 11;         // division by zero
constexpr int32_t kUngueltigeNutzungNull = 94;     // invalid use of Null
constexpr int32_t kDateiNichtGefunden = 53;        // file not found
constexpr int32_t kDatenbankFehler = 3000;         // reserved database error (generic)
constexpr int32_t kTabelleNichtGefunden = 3078;    // table or query not found
constexpr int32_t kDatenbankNichtGeoeffnet = 3024; // could not find / open the database file
constexpr int32_t kInternerFehler = 51;            // internal error (an exception that is no AppError)
}  // namespace fehler

// What went wrong in the serial port object (platform/serial.h), set by the
// port object where it raises the error; Keine for every error that is not
// the port object's. The port object's own description is English: the
// message tables describe the kind anew in the program's language.
enum class PortFehlerArt {
    Keine,
    UngueltigeNummer,       // 8002: the port names no device that can be opened now
    BereitsOffen,           // 8005
    BaudNichtUnterstuetzt,  // 8007
    BytegroesseUngueltig,   // 8008
    CommState,              // 8015: the driver refuses the settings
    NichtOffen,             // 8018
    Lesefehler,             // 8020: the device went away
    Schreibfehler,          // 8020: the driver refused a write
    Eigenschaftswert,       // 380: a settings text that does not parse
};

// The exit codes of the desktop's program that opens files (xdg-open), as
// its manual gives them, and the shell's for a program it cannot run.
namespace öffnerCode {
constexpr int kAufruf = 1;           // an error in the command line's syntax
constexpr int kDateiFehlt = 2;       // the file does not exist
constexpr int kKeinProgramm = 3;     // a required tool is missing: no program is set up for the file's type
constexpr int kFehlgeschlagen = 4;   // the action failed: the program set up for it did not open the file
constexpr int kNichtStartbar = 126;  // there but it cannot be run, or the process could not be started
constexpr int kNichtGefunden = 127;  // not installed (not on the search path)
}  // namespace öffnerCode

class AppError : public std::exception {
public:
    AppError(int32_t nummer, QString beschreibung)
        : m_nummer(nummer), m_beschreibung(std::move(beschreibung)),
          m_what(m_beschreibung.toStdString()) {}
    int32_t nummer() const { return m_nummer; }
    const QString& beschreibung() const { return m_beschreibung; }
    // A consequence of a failure the inspector has been told of already (a
    // port's failure and the closed port after it): the error report keeps
    // it without a second box.
    bool bereitsGemeldet() const { return m_gemeldet; }
    AppError& alsGemeldet(bool gemeldet = true)
    {
        m_gemeldet = gemeldet;
        return *this;
    }
    // The database engine's own result code (SQLite's extended code) when the
    // error came from the engine, 0 otherwise; its description is the
    // engine's English text, so the message tables describe it anew in the
    // program's language.
    // worte: the engine's own words as they stand in the description (the
    // rest of the description, e.g. the file's path, is the program's own and
    // is kept when the error is described anew).
    int engineCode() const { return m_engine; }
    const QString& engineText() const { return m_engineWorte; }
    AppError& mitEngineCode(int code, QString worte = QString())
    {
        m_engine = code;
        m_engineWorte = std::move(worte);
        return *this;
    }
    // The kind of a port object's error (PortFehlerArt::Keine otherwise).
    PortFehlerArt portArt() const { return m_portArt; }
    AppError& mitPortArt(PortFehlerArt art)
    {
        m_portArt = art;
        return *this;
    }
    // The system's error number (errno) when a call of the system on a file
    // or folder failed, 0 otherwise; its words in the description are the
    // system's English (worte, as with the engine's), so that the message
    // tables describe it anew in the program's language.
    int systemCode() const { return m_system; }
    const QString& systemText() const { return m_systemWorte; }
    AppError& mitSystemCode(int code, QString worte = QString())
    {
        m_system = code;
        m_systemWorte = std::move(worte);
        return *this;
    }
    // The exit code of the desktop's program that opens files (xdg-open,
    // öffnerCode::) when it opened none, 0 otherwise; its words in the
    // description are its own English (its complaint, as with the engine's),
    // so that the message tables describe the kind anew.
    int öffnerCode() const { return m_öffner; }
    const QString& öffnerText() const { return m_öffnerWorte; }
    AppError& mitÖffnerCode(int code, QString worte = QString())
    {
        m_öffner = code;
        m_öffnerWorte = std::move(worte);
        return *this;
    }
    // The workbook writer's error code (libxlsxwriter's lxw_error) when it
    // could not write a workbook, 0 otherwise; its words in the description
    // are the writer's English (lxw_strerror), described anew in the same way.
    int mappenCode() const { return m_mappe; }
    const QString& mappenText() const { return m_mappenWorte; }
    AppError& mitMappenCode(int code, QString worte = QString())
    {
        m_mappe = code;
        m_mappenWorte = std::move(worte);
        return *this;
    }
    // The same error under another description that holds this one's (a
    // caller's words around it): its kind (the engine's code and words, the
    // port's kind, the system's, the opener's or the writer's code and
    // words) and whether it was told stay, so that the platform's part can
    // still be described anew.
    AppError mitBeschreibung(QString beschreibung) const
    {
        AppError r(*this);
        r.m_beschreibung = std::move(beschreibung);
        r.m_what = r.m_beschreibung.toStdString();
        return r;
    }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int32_t m_nummer;
    QString m_beschreibung;
    std::string m_what;
    bool m_gemeldet = false;
    int m_engine = 0;
    PortFehlerArt m_portArt = PortFehlerArt::Keine;
    QString m_engineWorte;
    int m_system = 0;
    QString m_systemWorte;
    int m_öffner = 0;
    QString m_öffnerWorte;
    int m_mappe = 0;
    QString m_mappenWorte;
};

// The system's own English words for its error number `code` (errno), the
// same under every locale: "No such file or directory".
QString fnc_SystemWorte(int code);
// An error of a call of the system on a file or folder: number, the system's
// English words for `code` (errno) and the path in brackets (none when the
// path is empty), with its kind (AppError::systemCode) for the message tables.
AppError fnc_SystemFehler(int32_t nummer, int code, const QString& pfad = QString());

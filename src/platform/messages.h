#pragma once
// Message boxes, input boxes, file dialogs and the notice of a wait behind
// one interface. The program asks through msgBox()/inputBox()/...; the real
// implementation shows Qt dialogs (installed by the application), tests
// install a ScriptedMessages that answers from a script and records every
// prompt and notice.
#include "platform/errors.h"
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

// Buttons, icons and default button combine as in the classic message box.
namespace mb {
enum : int {
    OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512,
};
// Answers.
enum Antwort : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
inline int buttons(int style) { return style & 0x0F; }
inline int icon(int style) { return style & 0x70; }
}  // namespace mb

struct FileDialogRequest {
    QString title;
    QString directory;
    QString filter;   // Qt filter string, e.g. "Datenbank (*.mdb)"
    bool save = false;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Returns false when the user cancelled; the classic input box then gives "".
    virtual bool inputBox(const QString& prompt, const QString& title, const QString& vorgabe,
                          QString& antwort) = 0;
    // Returns the chosen path, or an empty string when cancelled.
    virtual QString fileDialog(const FileDialogRequest& req) = 0;
    // A notice while the program waits for something outside it: no button,
    // no answer, never modal; it returns at once and the notice stays until
    // hinweisSchließen() with the number it gave. By default nothing shows.
    // Use it through a Wartehinweis.
    virtual int hinweisZeigen(const QString& text, const QString& title);
    virtual void hinweisSchließen(int nummer);
};

// The service in use. Never null: before the application installs the Qt one,
// a service that answers with each box's default button is in place.
MessageService& messages();
void setMessageService(std::shared_ptr<MessageService> service);

// While one lives, message boxes are not shown: each goes to the log and
// takes its default answer. For a step whose outcome the caller tells in one
// message of its own afterwards.
class MeldungenNurProtokoll {
public:
    MeldungenNurProtokoll();
    ~MeldungenNurProtokoll();
    MeldungenNurProtokoll(const MeldungenNurProtokoll&) = delete;
    MeldungenNurProtokoll& operator=(const MeldungenNurProtokoll&) = delete;
};

// A notice for a wait (MessageService::hinweisZeigen) on the service that
// shows it: from zeigen() until schließen() or its end, also when its scope
// is left by an exception.
class Wartehinweis {
public:
    Wartehinweis() = default;
    ~Wartehinweis();
    Wartehinweis(const Wartehinweis&) = delete;
    Wartehinweis& operator=(const Wartehinweis&) = delete;
    // Shows it (once: a notice shown already stays as it is).
    void zeigen(const QString& text, const QString& title);
    void schließen();
    bool gezeigt() const { return m_dienst != nullptr; }

private:
    std::shared_ptr<MessageService> m_dienst;
    int m_nummer = 0;
};

// The time (steady ms) the program has spent so far in its own message and
// input boxes, a box open now included: while one is open, the code that
// opened it waits under it (a receive loop reads nothing). Boxes opened
// inside another box count once.
qint64 fnc_ZeitInMeldungenMs();

// Shorthands.
int MsgBox(const QString& prompt, int style = mb::OKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& vorgabe = QString());

// What a scripted service was asked.
struct RecordedPrompt {
    enum Kind { Message, Input, File } kind = Message;
    QString prompt;
    QString title;
    int style = 0;
    int offeneHinweise = 0;   // notices open while it was asked
};

// A notice a scripted service showed: its text, and where it stood among the
// boxes asked (how many had been asked when it showed, and when it closed).
struct RecordedNotice {
    QString text;
    QString title;
    int boxenVorher = 0;
    int boxenBeimSchließen = -1;   // -1: still open
    std::chrono::steady_clock::time_point gezeigt{};
    std::chrono::steady_clock::time_point geschlossen{};
    bool offen() const { return boxenBeimSchließen < 0; }
};

// Answers from a queue; when the queue is empty it answers with the default
// button (messages), cancel (input boxes and file dialogs). Records everything.
// A message box answers at once, or stays open for a time first, as a box
// someone reads: its own event loop runs meanwhile (timers fire, posted events
// are delivered), as under a real box.
class ScriptedMessages : public MessageService {
public:
    void answer(int antwort) { m_antworten.push_back(antwort); }
    // The next message box not yet held stays open `ms` milliseconds before
    // it answers (one call per box, in order).
    void holdOpen(int ms) { m_offenMs.push_back(ms); }
    void answerInput(const QString& text) { m_eingaben.push_back(text); }
    void answerFile(const QString& pfad) { m_dateien.push_back(pfad); }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    bool inputBox(const QString& prompt, const QString& title, const QString& vorgabe, QString& antwort) override;
    QString fileDialog(const FileDialogRequest& req) override;
    int hinweisZeigen(const QString& text, const QString& title) override;
    void hinweisSchließen(int nummer) override;

    const std::vector<RecordedPrompt>& asked() const { return m_gefragt; }
    const std::vector<RecordedNotice>& notices() const { return m_hinweise; }
    const RecordedPrompt& last() const { return m_gefragt.back(); }
    int count() const { return int(m_gefragt.size()); }
    void clear() { m_gefragt.clear(); }

private:
    int offeneHinweise() const;
    std::vector<RecordedNotice> m_hinweise;
    std::deque<int> m_antworten;
    std::deque<QString> m_eingaben;
    std::deque<QString> m_dateien;
    std::deque<int> m_offenMs;
    std::vector<RecordedPrompt> m_gefragt;
};

// The default answer of a message box of the given style.
int defaultAnswer(int style);

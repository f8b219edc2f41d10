/*
 * Keeps one process-wide message service behind messages(), at first one that gives each box its
 * default answer and cancels inputs and dialogs. MsgBox goes only to the log while a
 * MeldungenNurProtokoll lives; the BoxOffen guard sums open-box time for fnc_ZeitInMeldungenMs.
 * ScriptedMessages answers from queues and records every prompt and notice.
 */
#include "platform/messages.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

class DefaultMessages : public MessageService {
public:
    int msgBox(const QString&, int style, const QString&) override { return defaultAnswer(style); }
    bool inputBox(const QString&, const QString&, const QString&, QString& antwort) override
    {
        antwort.clear();
        return false;
    }
    QString fileDialog(const FileDialogRequest&) override { return QString(); }
};

std::shared_ptr<MessageService>& service()
{
    // A function-local static, so the default service exists on the first call, before any
    // setMessageService.
    static std::shared_ptr<MessageService> s = std::make_shared<DefaultMessages>();
    return s;
}

// A counter, so nested MeldungenNurProtokoll scopes keep boxes logged until the outermost ends.
int g_nurProtokoll = 0;

QElapsedTimer& steady()
{
    static QElapsedTimer uhr = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uhr;
}

qint64 g_zeitInBoxen = 0;   // boxes closed so far
int g_offeneBoxen = 0;
qint64 g_offenSeit = 0;

// For the life of a box: its time counts as time in the program's boxes.
class BoxOffen {
public:
    BoxOffen()
    {
        // Only the outermost box starts and stops the span: outer opened at 100 ms, an inner one
        // from 150 to 180, outer closed at 300 adds 200, not 230.
        if (g_offeneBoxen++ == 0)
            g_offenSeit = steady().elapsed();
    }
    ~BoxOffen()
    {
        if (--g_offeneBoxen == 0)
            g_zeitInBoxen += steady().elapsed() - g_offenSeit;
    }
    BoxOffen(const BoxOffen&) = delete;
    BoxOffen& operator=(const BoxOffen&) = delete;
};

}  // namespace

qint64 fnc_ZeitInMeldungenMs()
{
    return g_zeitInBoxen + (g_offeneBoxen > 0 ? steady().elapsed() - g_offenSeit : 0);
}

int MessageService::hinweisZeigen(const QString&, const QString&) { return 0; }

void MessageService::hinweisSchließen(int) {}

Wartehinweis::~Wartehinweis() { schließen(); }

void Wartehinweis::zeigen(const QString& text, const QString& title)
{
    if (m_dienst)
        return;
    // Holds the service, so schließen reaches the one that showed the notice even after
    // setMessageService replaced it.
    m_dienst = service();
    m_nummer = m_dienst->hinweisZeigen(text, title);
}

void Wartehinweis::schließen()
{
    // Clearing m_dienst first makes a second schließen, or the destructor after it, do nothing.
    if (const auto dienst = std::exchange(m_dienst, nullptr))
        dienst->hinweisSchließen(m_nummer);
}

MeldungenNurProtokoll::MeldungenNurProtokoll() { ++g_nurProtokoll; }
MeldungenNurProtokoll::~MeldungenNurProtokoll() { --g_nurProtokoll; }

MessageService& messages() { return *service(); }

void setMessageService(std::shared_ptr<MessageService> s)
{
    // A null argument restores the default, so messages() keeps a service to dereference.
    service() = s ? std::move(s) : std::make_shared<DefaultMessages>();
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (g_nurProtokoll > 0) {
        qWarning("tamrix408: %s: %s", qUtf8Printable(title), qUtf8Printable(QString(prompt).replace('\r', ' ')));
        return defaultAnswer(style);
    }
    // Created after the log branch, so logged boxes add no time.
    BoxOffen offen;
    return messages().msgBox(prompt, style, title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& vorgabe)
{
    QString antwort;
    BoxOffen offen;
    if (!messages().inputBox(prompt, title, vorgabe, antwort))
        return QString();
    return antwort;
}

int defaultAnswer(int style)
{
    // Rows are the button sets OKOnly to RetryCancel, one table per default button: YesNo |
    // DefaultButton2 gives b = 4 and zweite[4] = No.
    static const int erste[] = {mb::OK, mb::OK, mb::Abort, mb::Yes, mb::Yes, mb::Retry};
    static const int zweite[] = {mb::OK, mb::Cancel, mb::Retry, mb::No, mb::No, mb::Cancel};
    static const int dritte[] = {mb::OK, mb::Cancel, mb::Ignore, mb::Cancel, mb::No, mb::Cancel};
    int b = mb::buttons(style);
    if (b < 0 || b > 5)
        b = 0;
    // DefaultButton3 is tested first, so a style with both bits set takes the third button.
    if (style & mb::DefaultButton3)
        return dritte[b];
    if (style & mb::DefaultButton2)
        return zweite[b];
    return erste[b];
}

int ScriptedMessages::msgBox(const QString& prompt, int style, const QString& title)
{
    m_gefragt.push_back({RecordedPrompt::Message, prompt, title, style, offeneHinweise()});
    // A hold time is used up per box whether or not an answer is queued; the nested loop runs
    // until the single-shot timer quits it.
    if (!m_offenMs.empty()) {
        const int ms = m_offenMs.front();
        m_offenMs.pop_front();
        if (ms > 0) {
            QEventLoop offen;
            QTimer::singleShot(ms, Qt::PreciseTimer, &offen, &QEventLoop::quit);
            offen.exec();
        }
    }
    if (m_antworten.empty())
        return defaultAnswer(style);
    int a = m_antworten.front();
    m_antworten.pop_front();
    return a;
}

bool ScriptedMessages::inputBox(const QString& prompt, const QString& title, const QString&, QString& antwort)
{
    m_gefragt.push_back({RecordedPrompt::Input, prompt, title, 0, offeneHinweise()});
    if (m_eingaben.empty()) {
        antwort.clear();
        return false;
    }
    antwort = m_eingaben.front();
    m_eingaben.pop_front();
    return true;
}

QString ScriptedMessages::fileDialog(const FileDialogRequest& req)
{
    m_gefragt.push_back({RecordedPrompt::File, req.title, req.title, req.save ? 1 : 0, offeneHinweise()});
    if (m_dateien.empty())
        return QString();
    QString p = m_dateien.front();
    m_dateien.pop_front();
    return p;
}

int ScriptedMessages::hinweisZeigen(const QString& text, const QString& title)
{
    RecordedNotice h;
    h.text = text;
    h.title = title;
    h.boxenVorher = count();
    h.gezeigt = std::chrono::steady_clock::now();
    m_hinweise.push_back(h);
    // The number is the notice's 1-based index, so it is never 0.
    return int(m_hinweise.size());
}

void ScriptedMessages::hinweisSchließen(int nummer)
{
    // Unknown or already closed numbers are ignored, so a second close keeps the first close's
    // record.
    if (nummer < 1 || nummer > int(m_hinweise.size()) || !m_hinweise[size_t(nummer - 1)].offen())
        return;
    RecordedNotice& h = m_hinweise[size_t(nummer - 1)];
    h.boxenBeimSchließen = count();
    h.geschlossen = std::chrono::steady_clock::now();
}

int ScriptedMessages::offeneHinweise() const
{
    return int(std::count_if(m_hinweise.begin(), m_hinweise.end(), [](const RecordedNotice& h) { return h.offen(); }));
}

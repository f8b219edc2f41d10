#pragma once
// The message service of the running program: real Qt dialogs. Their buttons
// speak the program's UI language (not the desktop's): the language comes in
// through a function the program passes, read each time a dialog opens.
#include "platform/messages.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class QFileDialog;
class QInputDialog;
class QMessageBox;

class QtMessages : public MessageService {
public:
    // `sprache` gives the UI language: 2 English, anything else German (the
    // language of the windows' own captions). Without it: German.
    explicit QtMessages(std::function<int()> sprache = {});

    int msgBox(const QString& prompt, int style, const QString& title) override;
    bool inputBox(const QString& prompt, const QString& title, const QString& vorgabe, QString& antwort) override;
    QString fileDialog(const FileDialogRequest& req) override;
    // A small window of its own with the text under the title: no button, no
    // close box, not modal, takes no focus; centred on the screen.
    int hinweisZeigen(const QString& text, const QString& title) override;
    void hinweisSchließen(int nummer) override;

    int sprache() const;

private:
    std::function<int()> m_sprache;
    std::map<int, QPointer<QWidget>> m_hinweise;
    int m_letzterHinweis = 0;
};

// The caption of a message-box button (an answer of mb::Antwort) in the UI
// language: "&Ja", "&Nein", "Abbrechen", ... for German, "&Yes", "&No",
// "Cancel", ... for English (2).
QString fnc_KnopfText(int antwort, int sprache);

// Sets a message box up as the service shows it: text, title, icon, the
// buttons of `style` with their captions in `sprache`, the default button,
// and room for the whole title. The buttons carry their answer in the
// property "antwort".
void fnc_MeldungEinrichten(QMessageBox& box, const QString& prompt, int style, const QString& title, int sprache);
// The same for the input box and the file dialog.
void fnc_EingabeEinrichten(QInputDialog& d, const QString& prompt, const QString& title, const QString& vorgabe,
                           int sprache);
void fnc_DateiDialogEinrichten(QFileDialog& d, const FileDialogRequest& req, int sprache);

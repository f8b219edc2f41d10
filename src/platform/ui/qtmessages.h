#pragma once
// The message service of the running program: real Qt dialogs.
#include "platform/messages.h"

class QtMessages : public MessageService {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    bool inputBox(const QString& prompt, const QString& title, const QString& vorgabe, QString& antwort) override;
    QString fileDialog(const FileDialogRequest& req) override;
};

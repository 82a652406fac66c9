#pragma once
// The program's production of texts: the senders of the main window, of the
// button bar and of the plan window ("E&xpansion du texte"), the send-to
// dialog, and the partner that answers them: the person's LibreOffice when it
// holds the document open, the document composer otherwise.  The document is
// brought up in LibreOffice, or else by the desktop's program for it.
#include "core/dde/ServerCommand.h"
#include "core/textprod/DocumentPartner.h"
#include "core/textprod/TextSender.h"
#include "ui/mainwindow/MainCommand.h"
#include "ui/textprod/OfficeWaitWindow.h"

#include <QObject>

#include <functional>

class QAction;

namespace velarin::ui {

class ListWindow;
class PlanWindow;
class ProgramShell;

class TextProduction : public QObject, public SendHost {
public:
    explicit TextProduction(ProgramShell& shell);

    TextSender& sender() { return m_sender; }
    // Carries out a send command of the main window or of its button bar; false
    // for the other commands.
    bool runMainCommand(MainCommand command);
    static bool handles(MainCommand command);
    // The plan window offers its sends and the options of the expansion.
    void attachPlanWindow(PlanWindow& window);
    // The idea list's Word button (hidden, as in the list window of old) sends the list.
    void attachListWindow(ListWindow& window);
    void sendIdeaList();
    ExpansionOptions expansion() const;
    // A send asked by another program: the idea, the plan or the list, into
    // document (empty: the current document).  True when it was sent.
    bool sendFromServer(ServerVerb verb, const QString& document);
    void sendPlan(bool chooseDocument);

    // Shows a document: in LibreOffice through the live link (its window
    // brought forward, or the document opened there), else in the desktop's
    // program (xdg-open); tests record it instead.
    std::function<void(const QString& path)> opener;

    // SendHost
    void saveCurrentIdea() override;
    bool reachIdea(const QString& identifier) override;
    IdeaToSend currentIdea() override;
    void selectListEntry(int index) override;
    SendTarget chooseSendTarget() override;
    void linkOpened() override;
    void openDocument(const QString& path) override;

private:
    // The nine options are read from the base's settings once per base.
    void readOptions();
    QString planName() const;

    ProgramShell& m_shell;
    OfficeWaitWindow m_officeWait;
    DocumentPartner m_partner;
    TextSender m_sender;
    QString m_optionsBase;
    bool m_optionsRead = false;
    QString m_lastDirectory;
    QAction* m_wholePlan = nullptr;
    QAction* m_fromFirst = nullptr;
};

} // namespace velarin::ui

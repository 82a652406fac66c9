/*
 * Builds the help window, with a search side (box, topic list, "&Afficher", "&Sommaire") and a
 * text browser. Every show method asks HelpPages for a file and goes through showPage, which loads
 * that file and brings the window forward. Typing in the box relists the matching topics, each
 * item keeping its page file in its user data. Enter, activating an item or "&Afficher" opens the
 * current item through openTopic.
 */
#include "ui/help/HelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

const QString kNoHelp = QStringLiteral(
    "<h1>Aide introuvable</h1><p>Les pages d'aide de Velarin n'ont pas été trouvées. Elles sont installées "
    "avec le programme dans share/velarin/help ; la variable d'environnement VELARIN_HELP_DIR peut "
    "désigner leur dossier.</p>");

} // namespace

HelpWindow::HelpWindow(const HelpPages& pages, QWidget* parent) : QWidget(parent, Qt::Window), m_pages(pages)
{
    setObjectName(QStringLiteral("fAide"));
    setWindowTitle(QStringLiteral("Aide de Velarin"));
    auto* side = new QWidget(this);
    auto* label = new QLabel(QStringLiteral("&Rechercher:"), side);
    m_search = new QLineEdit(side);
    m_search->setObjectName(QStringLiteral("TexteRecherche"));
    label->setBuddy(m_search);
    m_topics = new QListWidget(side);
    m_topics->setObjectName(QStringLiteral("ListeSujets"));
    m_show = new QPushButton(QStringLiteral("&Afficher"), side);
    m_show->setObjectName(QStringLiteral("CmdAfficher"));
    m_index = new QPushButton(QStringLiteral("&Sommaire"), side);
    m_index->setObjectName(QStringLiteral("CmdSommaire"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_show);
    buttons->addWidget(m_index);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(label);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_topics, 1);
    sideLayout->addLayout(buttons);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Page"));
    m_browser->setOpenLinks(true);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({340, 620});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(960, 640);

    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::listTopics);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::openTopic);
    connect(m_topics, &QListWidget::itemActivated, this, &HelpWindow::openTopic);
    connect(m_show, &QPushButton::clicked, this, &HelpWindow::openTopic);
    connect(m_index, &QPushButton::clicked, this, &HelpWindow::showIndex);
    // Lists the topics for an empty text, so the list shows from the start whatever the search
    // returns for it.
    listTopics({});
}

void HelpWindow::showPage(const QString& file)
{
    // An empty file name shows the fixed notice in place of a page; the window is brought up
    // either way.
    if (file.isEmpty())
        m_browser->setHtml(kNoHelp);
    else
        m_browser->setSource(QUrl::fromLocalFile(file));
    bringUp();
}

QString HelpWindow::currentPage() const { return m_browser->source().toLocalFile(); }

void HelpWindow::showIndex() { showPage(m_pages.indexPage()); }

void HelpWindow::showContext(int context) { showPage(m_pages.pageForContext(context)); }

void HelpWindow::showWindowPage(const QString& objectName) { showPage(m_pages.pageForWindow(objectName)); }

void HelpWindow::showSearch(const QString& text)
{
    // The index is shown only when no page has been loaded yet, so a page already open stays
    // beside the search.
    if (m_browser->source().isEmpty())
        showIndex();
    m_search->setText(text);
    listTopics(text);
    bringUp();
    m_search->setFocus();
    m_search->selectAll();
}

void HelpWindow::listTopics(const QString& text)
{
    m_topics->clear();
    for (const HelpTopic& topic : m_pages.search(text)) {
        auto* item = new QListWidgetItem(topic.keyword + QStringLiteral(" — ") + topic.title, m_topics);
        item->setData(Qt::UserRole, topic.file);
        item->setToolTip(item->text());
    }
    // Row 0 becomes current, so Enter or "&Afficher" opens the first match at once.
    m_topics->setCurrentRow(0);
}

void HelpWindow::openTopic()
{
    // On an empty list there is no current item, and nothing opens.
    if (const QListWidgetItem* item = m_topics->currentItem())
        showPage(item->data(Qt::UserRole).toString());
}

void HelpWindow::bringUp()
{
    // Raising and activating as well as showing brings forward a window that was already open
    // behind others.
    show();
    raise();
    activateWindow();
}

} // namespace velarin::ui

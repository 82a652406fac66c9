#pragma once
// "fAide": the program's help.  A page shows on the right; on the left, the
// keyword search: a box where the person types the beginning of a word and the
// list of the keywords that begin so, each with the title of its page.
#include "core/config/HelpPages.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace velarin::ui {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(const HelpPages& pages, QWidget* parent = nullptr);

    // "&Index de l'aide...": the summary page.
    void showIndex();
    // "&Rechercher de l'aide sur...": the keyword search, ready for typing.
    void showSearch(const QString& text = {});
    // The page of a help context (the base chooser's is 110).
    void showContext(int context);
    // The page that describes a window.
    void showWindowPage(const QString& objectName);

    QString currentPage() const;

private:
    void showPage(const QString& file);
    void listTopics(const QString& text);
    void openTopic();
    void bringUp();

    const HelpPages& m_pages;
    QLineEdit* m_search;
    QListWidget* m_topics;
    QPushButton* m_show;
    QPushButton* m_index;
    QTextBrowser* m_browser;
};

} // namespace velarin::ui

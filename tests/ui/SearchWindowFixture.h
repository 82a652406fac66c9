#pragma once
// The idea list window over a workspace whose base holds the ideas made for
// searching (30 of domain HISTOIRE, 12 with the key PARIS, 5 of them in
// HISTOIRE, one updated on each of 40 days from 25 February 1996), and a way
// to answer the modal dialogs that the windows open.
#include "ModalAnswers.h"
#include "core/ideas/IdeaFixture.h"
#include "core/search/SearchFixture.h"
#include "ui/search/ListWindow.h"

#include <QTableWidget>
#include <QTest>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace velarin::test {

template <class W>
W* child(QWidget& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

class SearchWindowFixture : public IdeaFixture {
protected:
    void SetUp() override
    {
        IdeaFixture::SetUp();
        SearchFixture::addSearchData(*base.database());
        ui.messages.clear();
        list = std::make_unique<ui::ListWindow>(ws, true);
    }

    static QString id(int i) { return SearchFixture::id(i); }

    QTableWidget& listGrid() { return *list->grid(); }
    QString cell(int row, int column)
    {
        const QTableWidgetItem* item = listGrid().item(row, column);
        return item ? item->text() : QString();
    }
    QStringList gridIdentifiers()
    {
        QStringList shown;
        for (int r = 0; r < listGrid().rowCount(); ++r)
            shown << cell(r, 0).trimmed();
        return shown;
    }

    std::unique_ptr<ui::ListWindow> list;
};

} // namespace velarin::test

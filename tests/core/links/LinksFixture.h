#pragma once
// A standard base with saved ideas to link, and a way to reopen it read-only.
#include "core/ideas/IdeaFixture.h"
#include "core/ideas/Protection.h"
#include "core/links/LinkStore.h"

namespace velarin::test {

class LinksFixture : public IdeaFixture {
protected:
    // A saved idea whose identifier is the one given.
    QString idea(const QString& id, const QString& title, const QString& text = {})
    {
        ids.next.push_back(id);
        return saveNewIdea(title, text);
    }
    void reopenReadOnly()
    {
        base.closeIdeaBase();
        base.setMode({false, true});
        ASSERT_TRUE(base.openIdeaBase());
        ui.messages.clear();
    }
    qint64 linkCount() { return count(QStringLiteral("SELECT COUNT(*) FROM SYSLiens")); }
    IdeaAccessCheck access()
    {
        return [this](const Recordset& row) { return Protection::isIdeaAccessible(row, ws.programKey()); };
    }

    LinkStore store{base};
};

} // namespace velarin::test

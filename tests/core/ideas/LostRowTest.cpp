// A row that keeps refusing edit mode with "no current row": reloaded twice,
// a warning before the last try, then the offer to quit.
#include "IdeaFixture.h"

#include "core/storage/DbError.h"

namespace velarin::test {
namespace {

// A cursor whose rows can never be put in edit mode.
class NoEditCursor final : public TableCursor {
public:
    // Holds the real cursor by reference, so the wrapped cursor must outlive this one; every call
    // except edit is passed straight to it.
    explicit NoEditCursor(TableCursor& real) : m_real(real) {}
    int fieldCount() const override { return m_real.fieldCount(); }
    FieldDef fieldDef(int p) const override { return m_real.fieldDef(p); }
    int fieldPosition(const QString& n) const override { return m_real.fieldPosition(n); }
    bool bof() const override { return m_real.bof(); }
    bool eof() const override { return m_real.eof(); }
    void moveFirst() override { m_real.moveFirst(); }
    void moveLast() override { m_real.moveLast(); }
    void moveNext() override { m_real.moveNext(); }
    void movePrevious() override { m_real.movePrevious(); }
    qint64 recordCount() override { return m_real.recordCount(); }
    Bookmark bookmark() const override { return m_real.bookmark(); }
    void setBookmark(const Bookmark& b) override { m_real.setBookmark(b); }
    FieldValue value(int p) const override { return m_real.value(p); }
    QString tableName() const override { return m_real.tableName(); }
    void setIndex(const QString& i) override { m_real.setIndex(i); }
    QString index() const override { return m_real.index(); }
    void seek(const QList<FieldValue>& v) override { m_real.seek(v); }
    bool noMatch() const override { return m_real.noMatch(); }
    void addNew() override { m_real.addNew(); }
    // Counts the attempt, then always throws the no-current-row storage error, as a lost row
    // would, so no reload lets the row go into edit mode.
    void edit() override
    {
        ++edits;
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    }
    void setValue(int p, const FieldValue& v) override { m_real.setValue(p, v); }
    void update() override { m_real.update(); }
    void cancelUpdate() override { m_real.cancelUpdate(); }
    void deleteRow() override { m_real.deleteRow(); }
    bool editing() const override { return m_real.editing(); }
    Bookmark lastModified() const override { return m_real.lastModified(); }
    using Recordset::value;
    using TableCursor::setValue;

    // Number of calls to edit so far, public so a test can read it.
    int edits = 0;

private:
    TableCursor& m_real;
};

using LostRowTest = IdeaOnBothTest;

TEST_P(LostRowTest, ThirdLostRowInARowOffersToQuit)
{
    const QString id = saveNewIdea(QStringLiteral("Perdue"));
    // The wrapper goes around the workspace's own cursor, so moves and reads still reach the saved
    // idea while every edit attempt fails.
    NoEditCursor rows(ws.rows());
    // Messages from saving the idea are dropped, so the checks below see only what beginIdeaEdit
    // shows.
    ui.messages.clear();

    // Every attempt fails, so the edit is refused and the program asks once to quit.
    EXPECT_FALSE(ws.editor().beginIdeaEdit(rows));
    EXPECT_EQ(links.quitAsked, 1);
    // One message is expected, the warning that the next try is the last, with the storage error's
    // text at its end; the earlier failed tries show nothing.
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Erreur pendant la tentative de prise en édition.\r\n Dernière "
                                                  "tentative. Si le problème ne peut être résolu cette fois-ci, "
                                                  "Morvelle se fermera.\r\nAucun enregistrement en cours."));
    EXPECT_FALSE(ws.idea().inEdit);
    // The idea is reloaded after the failures, so the current idea keeps the saved identifier.
    EXPECT_EQ(ws.idea().id, id); // reloaded, still the same idea
}

// Instantiates the parameterized suite through the shared engine macro.
VELARIN_ON_BOTH_ENGINES(LostRowTest);

} // namespace
} // namespace velarin::test

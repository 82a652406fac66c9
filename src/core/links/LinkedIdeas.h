#pragma once
// "Idées liées": the ideas linked from the current idea, or linking to it, of
// one type or of every type, one grid row per link whose other idea exists and
// may be read; the type and the label of a row are edited in place, and a row's
// link may be deleted.  The linked-ideas window shows this model.
#include "core/links/LinkStore.h"
#include "core/search/ResultGrid.h"

#include <vector>

namespace velarin {

class IdeaBase;

struct LinkedIdeaRow {
    QString ideaCell;   // the other idea's identifier, padded to 12
    QString lengthCell; // the length of its text as plain text, padded to 7
    QString titleCell;  // the first 80 characters of its title as plain text
    QString type;
    QString label;
    QString linkId;

    // The other idea's identifier as written in its cell (leading zeros kept).
    QString ideaId() const { return ideaCell.trimmed(); }
};

class LinkedIdeas {
public:
    enum Column { IdeaColumn, LengthColumn, TitleColumn, TypeColumn, LabelColumn, LinkColumn, ColumnCount };
    static constexpr int kTitleWidth = 80;

    LinkedIdeas(IdeaBase& base, IdeaAccessCheck accessible);

    // The type list: "Tous types", then every type some link carries; the
    // first entry is chosen.  False (reported) when the links cannot be read.
    bool loadTypes();
    bool typesLoaded() const { return !m_types.isEmpty(); }
    const QStringList& types() const { return m_types; }
    const QString& chosenType() const { return m_chosenType; }
    void chooseType(const QString& type) { m_chosenType = type; }

    // Fills the rows with the links of an idea in a direction and the chosen
    // type, the last link of the query first.  Returns the number of rows, -1
    // when the links cannot be read (reported).
    int listLinks(LinkDirection direction, const QString& ideaId);
    const std::vector<LinkedIdeaRow>& rows() const { return m_rows; }
    LinkDirection direction() const { return m_direction; }
    // The idea whose links the rows show (empty once forgotten).
    const QString& shownIdea() const { return m_shownIdea; }
    // The report of a listing that found nothing: the window closes.
    QString noLinksText() const;
    // " 1 idée", " 3 idées".
    QString countText() const;
    // The window's caption, naming the shown idea when it is no longer the current one.
    QString caption(const QString& currentIdea) const;
    // The window is unloaded: the shown idea is forgotten and the type list is
    // read again at the next load.
    void forget();

    // Stores a new type or label for a row's link; the row takes the text as
    // stored (cut to the field) only when it was written.  A read-only base is
    // refused with a message; engine failures are reported.
    bool editCell(int row, int column, const QString& text);
    // Deletes a row's link, then its row; same refusals as editCell.
    bool deleteRow(int row);

    static const QString kReadOnlyRefusal;

private:
    bool refuseReadOnly();
    void reportLinkError(const QString& description);
    void addType(const QString& type);

    IdeaBase& m_base;
    LinkStore m_store;
    IdeaAccessCheck m_accessible;
    QStringList m_types;
    QString m_chosenType;
    std::vector<LinkedIdeaRow> m_rows;
    LinkDirection m_direction = LinkDirection::From;
    QString m_shownIdea;
};

} // namespace velarin

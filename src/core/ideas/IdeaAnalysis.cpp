/*
 * Builds the current idea's key list. analysedKeys runs the analyzer first on the title alone and
 * then on the title, text and optional reference text. classificationKeys adds the chosen
 * classification values, and after each pass autoClassify fills an empty classification field from
 * the keys. analyseIdea reads the windows first, then decides with the person whether the new list
 * replaces the old one, merges with it or leaves it. setKeyList stores the result, marks the idea
 * modified and notifies the workspace.
 */
#include "core/ideas/IdeaAnalysis.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/Session.h"
#include "core/shell/UpperCase.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/DbError.h"

namespace velarin {

namespace {

// Runs of spaces give no empty key.
QStringList keysOf(const QString& keyList) { return keyList.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

void IdeaAnalysis::autoClassify(const QString& keyList)
{
    const QStringList keys = keysOf(keyList);
    BaseOptions options(m_ws.base());
    for (KeyLine& line : m_ws.idea().keyLines) {
        if (!line.value.trimmed().isEmpty())
            continue;
        QString valueList;
        try {
            // The value list is read under the line's label; an unreadable list leaves that line
            // as it is.
            valueList = options.readOption(QStringLiteral("STD"), line.label);
        } catch (const DbError&) {
            continue;
        }
        for (const QString& piece : valueList.split(QLatin1Char(';'))) {
            const QString item = piece.trimmed();
            // The match is exact and case-sensitive against the keys.
            if (!item.isEmpty() && keys.contains(item)) {
                line.value = item;
                return;
            }
        }
    }
}

QString IdeaAnalysis::classificationKeys(const QString& keys)
{
    const QString chosen = upperCase(m_ws.session().settings().text(BaseKeys::Analyse::AnalyseClassement));
    QString result = keys;
    for (const KeyLine& line : std::as_const(m_ws.idea().keyLines)) {
        // A label counts as chosen when its upper-cased form appears anywhere in the upper-cased
        // setting.
        if (!chosen.contains(upperCase(line.label)))
            continue;
        const QString value = upperCase(line.value.trimmed());
        // Values starting below 'A' (digits, spaces, punctuation) and values already among the
        // keys are skipped. Keys CHAT with value chien give CHAT CHIEN, and a value of 12 adds
        // nothing.
        if (value.isEmpty() || value.front() < u'A' || keysOf(result).contains(value))
            continue;
        if (!result.isEmpty() && !result.endsWith(QLatin1Char(' ')))
            result += QLatin1Char(' ');
        result += value;
    }
    return result;
}

void IdeaAnalysis::setKeyList(const QString& keys)
{
    m_ws.idea().keyList = keys;
    m_ws.editor().markModified();
    m_ws.notifyKeyList();
}

QString IdeaAnalysis::analysedKeys()
{
    const BusyGuard busy(m_ws.session().status(), QString());
    const CurrentIdea& idea = m_ws.idea();
    KeyAnalyzer& analyzer = m_ws.analyzer();
    const QString title = RtfToText(idea.title).trimmed();
    // The title pass can fill a classification field before classificationKeys reads the lines, so
    // that value joins the final keys.
    autoClassify(analyzer.analyseText(title));
    QString text = title + QLatin1Char(' ') + RtfToText(idea.text).trimmed();
    const bool withReference = m_ws.session().settings().number(BaseKeys::Analyse::AnalyseReference) != 0;
    if (!idea.reference.trimmed().isEmpty() && withReference && referenceText)
        text += QLatin1Char(' ') + referenceText(m_ws, idea.reference);
    const QString keys = classificationKeys(analyzer.analyseText(text));
    autoClassify(keys);
    return keys;
}

void IdeaAnalysis::analyseIdea(bool interactive)
{
    m_ws.readWindows();
    CurrentIdea& idea = m_ws.idea();
    QString fresh = QLatin1Char(' ') + analysedKeys();
    const QString old = idea.keyList;
    const bool handEdited = !idea.analysisAllowed;
    // The length test counts characters, leading space included, not keys.
    if (handEdited || (interactive && fresh.size() < old.size())) {
        const int answer = m_ws.session().reporter().showMessage(
            QStringLiteral("L'ancienne liste de clefs d'analyse était plus riche, ou il y avait eu une édition "
                           "manuelle.\r\n Faut-il l'écraser ?"),
            Msg::YesNoCancel);
        if (answer == Msg::AnswerYes) {
            idea.analysisAllowed = true;
            setKeyList(fresh);
        } else if (answer == Msg::AnswerNo) {
            const QStringList freshKeys = keysOf(fresh);
            for (const QString& key : keysOf(old))
                if (!freshKeys.contains(key))
                    fresh += QLatin1Char(' ') + key;
            setKeyList(fresh);
        }
        // Any other answer leaves the old list unchanged. After No, the hand-edited flag stays as
        // it was.
        return;
    }
    setKeyList(fresh);
}

} // namespace velarin

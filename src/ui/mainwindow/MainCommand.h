#pragma once
// The commands of the main window's menus and buttons.  The window carries out
// the editing and formatting commands itself and asks the other parts for the
// rest through MainWindow::commandRequested.
#include <QMetaType>

namespace velarin::ui {

enum class MainCommand {
    // "&Idée"
    Directory, NewIdea, ReachIdea, SaveIdea, DeleteIdea, Print, PrinterSetup, WaitToPrint,
    AutoSave, AutoAnalysis, MenuSet, EditConfiguration, RestoreBackup, SendText, SendTextTo, ShowDdeServer, Quit,
    // "&Edition"
    Undo, Cut, Copy, Paste, PasteLink, Erase, SelectAll, Replace, CopyIdea, PasteIdea,
    PasteSplitting, FormatCharacter, ParagraphNormal, ParagraphIndented, ParagraphBullet,
    ParagraphLeft, ParagraphCenter, ParagraphRight, Colour,
    // "&Sélection"
    Keys, Reference, Plan, IdeaList, Similar, SimilarToCopy, SelectionQuery,
    // "&Objet"
    ObjectLink, ObjectUnlink, ShowAllObjects, LocalObjectsOnly, PlayObject,
    // "E&changes"
    ExchangeFile, Export, ExportQuery, Import, ImportQuery, SelectNew, SelectUpdates,
    ResetImportLists,
    // "&Action"
    Compact, Repair, LinkAllReferences, ActionQuery,
    // "&?"
    HelpIndex, HelpSearch, TechnicalInfo,
    // Buttons without a menu entry
    SendIdea, GoBack, ButtonBar, KeySearch, WordSearch, Sql, Lock, TryEdit, ReplaceNext,
    FindNext, EndSearch, OpenDocument, HideKeySearch,
    // The button bar's key search: centred on the screen
    CentredKeySearch,
    Count
};

} // namespace velarin::ui

Q_DECLARE_METATYPE(velarin::ui::MainCommand)

/*
 * Drives a real CMoxtaneDlg over a temporary folder with three small files. Before each test
 * init() builds folder and window and waits for the first scan; cleanup() destroys them again.
 * Tests look controls up by ID, type and click as a user would, then read the list, the status bar
 * or the folder on disk. Scans and the preview of new names finish later through the event loop,
 * hence the QTRY_ macros wherever a result is not immediate. Tests that rename first install a
 * CScriptedHost, which answers the prompts that would otherwise stop the run.
 */
#include "common/tempdir.h"
#include "filelist/test_tree.h"
#include "tests/common/files.h"
#include "tests/ui/listtest.h"
#include "ui/dialogs/editnamesdlg.h"
#include "ui/dialogs/linenumberedit.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/help/contexthelp.h"
#include "ui/mainwindow/colourref.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/couplings.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/dlgtemplate.h"
#include "ui/mainwindow/moxtanedlg.h"
#include "ui/mainwindow/previewrefresh.h"
#include "ui/mainwindow/splitterbar.h"
#include "ui/mainwindow/statusbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace
{
// The German caption that once was drawn too small to read.
class CLongRenameCaption : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator() then reports
    // failure; this one has its text in the code.
    bool isEmpty() const override { return false; }
    QString translate(const char* pszContext, const char* pszSource, const char*,
                      int) const override
    {
        if (qstrcmp(pszContext, "CMoxtaneDlg") == 0 && qstrcmp(pszSource, "&Rename") == 0)
            return QStringLiteral("&Umbenennen");
        // A null string means that this translator has nothing for the text, so every other
        // caption stays in its source language.
        return {};
    }
};

// The letters after "&" that occur twice among the items of one menu: Alt and that
// letter would only move between them.
QStringList RepeatedMnemonics(const QList<QAction*>& listActions, const QString& strMenu)
{
    // Returns one line per clash, such as "window: &File / &Find". A sub-menu is handled by a call
    // of its own with a new map, since its letters only compete while it is open.
    QStringList listRepeated;
    QHash<QChar, QString> mapSeen;
    for (const QAction* pAction : listActions)
    {
        // The part after a tab is the accelerator and not the label.
        const QString strText = pAction->text().section(QLatin1Char('\t'), 0, 0);
        const qsizetype nAmp = strText.indexOf(QLatin1Char('&'));
        // An "&" at the very end has no letter after it and is passed over.
        if (nAmp >= 0 && nAmp + 1 < strText.size())
        {
            // Lower case, because Alt does not distinguish "F" from "f".
            const QChar chKey = strText.at(nAmp + 1).toLower();
            if (mapSeen.contains(chKey))
                listRepeated << strMenu + QStringLiteral(": ") + mapSeen[chKey] +
                                    QStringLiteral(" / ") + strText;
            // Replaces the earlier entry, so with three items on one letter the third is reported
            // against the second.
            mapSeen.insert(chKey, strText);
        }
        if (pAction->menu())
            listRepeated << RepeatedMnemonics(pAction->menu()->actions(), strText);
    }
    return listRepeated;
}

// Answers every prompt with OK or Yes and records what it was asked.
class CScriptedHost : public IRenameHost
{
public:
    // The host is handed to the same dialog it refers to, so it needs the reference only while
    // that dialog exists.
    explicit CScriptedHost(CMoxtaneDlg& dlg) : m_dlg(dlg) {}
    CDialogAnswer ShowRenameWarning(const std::string& str) override
    {
        m_strWarning = str;
        return {true, true};
    }
    CDialogAnswer ShowRenameComplete(const std::string& str) override
    {
        m_strSummary = str;
        return {true, true};
    }
    bool AskIgnoreError(const std::string&) override { return true; }
    // Unlike the other questions this one is answered with false.
    bool AskReverse(const std::string&) override { return false; }
    void ShowExclamation(const std::string& str) override { m_strExclamation = str; }
    // Status text, row names and list refreshes go on to the real window, so a test sees them
    // change as in a normal run; only the prompts are replaced.
    void SetStatusMessage(const std::string& str) override
    {
        m_dlg.SetStatusMessage(QString::fromStdString(str));
    }
    void SetItemName(int nIndex, const std::string& str) override
    {
        m_dlg.SetRunItemName(nIndex, str);
    }
    void RefreshFileList() override { m_dlg.RefreshFileList(); }

    CMoxtaneDlg& m_dlg;
    // Each holds the last text of its prompt and stays empty until that prompt comes, so empty()
    // also tells that it was not shown.
    std::string m_strWarning, m_strSummary, m_strExclamation;
};

// Replaces an edit's text as the user would: select everything, then type.
void TypeInto(QLineEdit* pEdit, const QString& strText)
{
    // setText() would not be the same: Qt emits textEdited only for typing, and the couplings test
    // shows that text set by the program leaves the lists alone.
    pEdit->setFocus();
    pEdit->selectAll();
    // Typing an empty string sends no key at all, so the selected text is removed with Delete.
    if (strText.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Delete);
    else
        QTest::keyClicks(pEdit, strText);
}

QString NewName(const CMoxtaneDlg& dlg, int nRow)
{
    return QString::fromStdString(dlg.List()->GetItemNewName(nRow));
}
} // namespace

// Qt Test calls initTestCase() once and puts init() and cleanup() around every test function, and
// around every data row of one. So each row starts with a new folder and a new window, and no test
// sees files another one renamed.
class CMoxtaneDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlOfTheTemplateIsBuilt();
    void templateFieldsAndBindingsAgree();
    void resetAllGivesEveryFieldItsResetValue();
    void tabOrderFollowsTheTemplate();
    void upDownsStepTheirBuddyInsideTheRange();
    void digitsOnlyEditsRefuseOtherKeys();
    void fromToRule_data();
    void fromToRule();
    void couplings_data();
    void couplings();
    void aBurstOfChangesCostsOneRefresh();
    void regexMessageAppearsAndClears();
    void numberingFollowsTheSelection();
    void numberingFollowsAHeaderSort();
    void selectAllWhileListingCoversLaterRows();
    void panelColouring();
    void statusPanes();
    void scanProgressNamesEachFolder();
    void resetRestoresTheControls();
    void resizingMovesPanelsAndGrowsTheList();
    void aLongButtonCaptionWidensTheButtonInsteadOfShrinking();
    void mnemonicsAreUniqueInEveryLanguage_data();
    void mnemonicsAreUniqueInEveryLanguage();
    void splitterMoveSurvivesAResize();
    void escapeAndEnterLeaveTheWindowOpen();
    void contextHelpShowsTheFocusedControlsText();
    void contextHelpGoesWithTheNextKeyClickOrFocusLoss_data();
    void contextHelpGoesWithTheNextKeyClickOrFocusLoss();
    void renameButtonRenamesTheSelectedEntries();
    void twoRowsOntoOneTargetAreInvalidAndRefused_data();
    void twoRowsOntoOneTargetAreInvalidAndRefused();
    void anExistingTargetKeepsTheColourWithATooltip();
    void unreadableSubFoldersAreCounted();
    void editNewNamesMarksTheLines_data();
    void editNewNamesMarksTheLines();
    void editNewNamesRunsAsRenameAndUndoRestores();
    void pickedEntriesAreListedAloneAndSelected();

private:
    // Fits only the unchanged folder: it expects exactly three rows and the plain "Folder:"
    // message.
    void WaitForScan();

    std::unique_ptr<CTempDir> m_pConfig;
    std::unique_ptr<CTempDir> m_pFolder;
    // Declared last, so that it is also destroyed before the folders, should cleanup() not have
    // run.
    std::unique_ptr<CMoxtaneDlg> m_pDlg;
};

void CMoxtaneDlgTest::initTestCase()
{
    m_pConfig = std::make_unique<CTempDir>();
    // Set before the first window exists, so settings are looked up in the temporary folder and
    // not in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_pConfig->Path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
    QCoreApplication::setApplicationName(QStringLiteral("MoxtaneTest"));
}

void CMoxtaneDlgTest::init()
{
    // The files are there before the window hears of the folder, so its first scan already finds
    // all three.
    m_pFolder = std::make_unique<CTempDir>();
    for (const char* psz : {"a.txt", "b.txt", "c.txt"})
        WriteFile(*m_pFolder / psz, "x");
    m_pDlg = std::make_unique<CMoxtaneDlg>();
    // Names the start folder and comes before show(), as a path given at program start would.
    m_pDlg->SetCommandLine(QString::fromStdString(m_pFolder->Path()));
    m_pDlg->show();
    WaitForScan();
}

void CMoxtaneDlgTest::cleanup()
{
    // The window goes first, while the folder it lists still exists.
    m_pDlg.reset();
    m_pFolder.reset();
}

void CMoxtaneDlgTest::WaitForScan()
{
    // The message alone could come before the rows are counted, so both are awaited. On a timeout
    // the macro leaves only this function; the failure is recorded, but the caller runs on.
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Folder: ") + QString::fromStdString(m_pFolder->Path()));
    QTRY_COMPARE(m_pDlg->List()->GetItemCount(), 3);
}

namespace
{
// Tells whether a control lies wholly inside another, edges included. A drop-down at y 20 with a
// height of 100 counts as ending at 32, so it fits a group box that ends at 60.
bool Inside(const CControlDef& inner, const CControlDef& outer)
{
    // A drop-down's height in the template is that of its opened list.
    const int nHeight = inner.m_nKind == EControlKind::DropDown ? 12 : inner.m_nHeight;
    return inner.m_nX >= outer.m_nX && inner.m_nY >= outer.m_nY &&
           inner.m_nX + inner.m_nWidth <= outer.m_nX + outer.m_nWidth &&
           inner.m_nY + nHeight <= outer.m_nY + outer.m_nHeight;
}

// Looks the relation up from the edit's side; nullptr means that no up-down steps this edit, which
// is what text fields need.
const CUpDownDef* UpDownOfBuddy(int nId)
{
    for (const CUpDownDef& def : UpDownControls())
    {
        if (def.m_nBuddy == nId)
            return &def;
    }
    return nullptr;
}
} // namespace

void CMoxtaneDlgTest::templateFieldsAndBindingsAgree()
{
    // Every field of the record is shown by exactly one control.
    for (const auto& fields : {CriteriaFields(), ExtraCriteriaFields()})
        for (const SCriteriaField& field : fields)
        {
            // Fields are compared by address, so FieldOf() has to return the record itself and not
            // a copy. A count of 0 is a field nobody shows, 2 is one with two controls.
            const auto nShown = std::count_if(CriteriaBindings().begin(), CriteriaBindings().end(),
                                              [&](const CFieldBinding& binding)
                                              { return FieldOf(binding) == &field; });
            QVERIFY2(nShown == 1, field.m_pszMember);
        }

    // Each bound control is of its field's kind and sits inside its field's panel.
    for (const CFieldBinding& binding : CriteriaBindings())
    {
        // Only the message of the checks below, so that a failure names the control.
        const QByteArray strId = QByteArray::number(binding.m_nId);
        const SCriteriaField* pField = FieldOf(binding);
        const CControlDef* pDef = FindControlDef(binding.m_nId);
        QVERIFY2(pField && pDef, strId);
        const CPanelDef* pPanel = PanelByNumber(pField->m_nPanel);
        QVERIFY2(pPanel, strId);
        // The panel follows from position: nothing else in the template ties a control to its
        // group box, so a control moved out of its box fails here.
        QVERIFY2(Inside(*pDef, *FindControlDef(pPanel->m_nGroupId)), strId);
        switch (pField->m_eKind)
        {
        case EFieldKind::Text:
            // A text field must have no up-down, since stepping would replace its text with a
            // number.
            QVERIFY2(pDef->m_nKind == EControlKind::Edit && !UpDownOfBuddy(binding.m_nId), strId);
            break;
        case EFieldKind::Number:
        {
            // A number field needs three things that agree: an edit that takes digits only, an
            // up-down whose buddy is that edit, and the field's own limits on the up-down.
            QVERIFY2(pDef->m_nKind == EControlKind::Edit && (pDef->m_nFlags & kDigitsOnly), strId);
            const CUpDownDef* pUpDown = UpDownOfBuddy(binding.m_nId);
            QVERIFY2(pUpDown, strId);
            const CUpDownCtrl* pCtrl = m_pDlg->Controls().UpDown(pUpDown->m_nId);
            QVERIFY2(pCtrl && pCtrl->Buddy() == m_pDlg->Controls().Edit(binding.m_nId), strId);
            QCOMPARE(pCtrl->Minimum(), pField->m_nMin);
            QCOMPARE(pCtrl->Maximum(), pField->m_nMax);
            break;
        }
        case EFieldKind::List:
        {
            QVERIFY2(pDef->m_nKind == EControlKind::DropDown, strId);
            const QComboBox* pCombo = m_pDlg->Controls().Combo(binding.m_nId);
            QVERIFY2(pCombo, strId);
            QCOMPARE(pCombo->count(), static_cast<int>(pField->m_items.size()));
            // The field's maximum is the last index, one less than the number of items: the number
            // base list with 35 entries must have 34.
            QCOMPARE(pCombo->count() - 1, pField->m_nMax);
            // The items are compared in order, because couplings and stored values refer to them
            // by index.
            for (int i = 0; i < pCombo->count(); ++i)
                QCOMPARE(pCombo->itemText(i), QString::fromUtf8(pField->m_items[i]));
            break;
        }
        case EFieldKind::Flag: QVERIFY2(pDef->m_nKind == EControlKind::CheckBox, strId); break;
        }
    }

    // Every input inside a panel shows a field of that panel, and every up-down has one.
    for (const CPanelDef& panel : CriteriaPanels())
    {
        const CControlDef* pGroup = FindControlDef(panel.m_nGroupId);
        QVERIFY(pGroup && pGroup->m_nKind == EControlKind::GroupBox);
        const CControlDef* pReset = FindControlDef(panel.m_nResetId);
        QVERIFY(pReset && pReset->m_nKind == EControlKind::Button);
        // The opposite direction: starts from the controls, so an input that was drawn into a
        // panel but bound to no field is found. Labels, buttons and boxes carry no value and are
        // skipped.
        for (const CControlDef& def : DialogTemplate102())
        {
            if (def.m_nKind != EControlKind::Edit && def.m_nKind != EControlKind::CheckBox &&
                def.m_nKind != EControlKind::DropDown)
                continue;
            if (!Inside(def, *pGroup))
                continue;
            const SCriteriaField* pField = FieldOfControl(def.m_nId);
            QVERIFY2(pField && pField->m_nPanel == panel.m_nPanel, QByteArray::number(def.m_nId));
        }
    }
    for (const CUpDownDef& def : UpDownControls())
    {
        // An up-down whose buddy is not a number field would have no range to take its limits
        // from.
        const SCriteriaField* pField = FieldOfControl(def.m_nBuddy);
        QVERIFY2(pField && pField->m_eKind == EFieldKind::Number, QByteArray::number(def.m_nId));
    }
    // An edit picks an item of a drop-down of its own panel.
    for (const CCoupling& coupling : CriteriaCouplings())
    {
        // The edit's typed text selects item m_nItem of the list, so that index has to exist; both
        // must belong to one panel.
        const SCriteriaField* pEdit = FieldOfControl(coupling.m_nControl);
        const SCriteriaField* pList = FieldOfControl(coupling.m_nList);
        QVERIFY2(pEdit && pList && pList->m_eKind == EFieldKind::List &&
                     pEdit->m_nPanel == pList->m_nPanel && coupling.m_nItem >= 0 &&
                     coupling.m_nItem <= pList->m_nMax,
                 QByteArray::number(coupling.m_nControl));
    }
}

void CMoxtaneDlgTest::resetAllGivesEveryFieldItsResetValue()
{
    WaitForScan();
    for (const CFieldBinding& binding : CriteriaBindings())
    {
        // Each lookup gives nullptr for a control of another kind, so this chain finds out what
        // the ID is. "7" suits text and number edits alike.
        if (QLineEdit* pEdit = m_pDlg->Controls().Edit(binding.m_nId))
            pEdit->setText(QStringLiteral("7"));
        else if (QComboBox* pCombo = m_pDlg->Controls().Combo(binding.m_nId))
            pCombo->setCurrentIndex(1);
        else if (QCheckBox* pCheck = m_pDlg->Controls().Check(binding.m_nId))
            pCheck->setChecked(!pCheck->isChecked());
    }
    m_pDlg->Controls().Button(IDC_RESET_ALL)->click();
    for (const CFieldBinding& binding : CriteriaBindings())
    {
        const SCriteriaField* pField = FieldOf(binding);
        QVERIFY(pField);
        const QByteArray strId = QByteArray::number(binding.m_nId);
        // A field marked as kept must still show the 7 or the index 1 set above; the others must
        // show the reset value of their record.
        if (const QLineEdit* pEdit = m_pDlg->Controls().Edit(binding.m_nId))
            QCOMPARE(pEdit->text(), pField->m_bKeptOnReset ? QStringLiteral("7")
                                                           : QString::fromUtf8(pField->m_pszReset));
        else if (const QComboBox* pCombo = m_pDlg->Controls().Combo(binding.m_nId))
            QCOMPARE(pCombo->currentIndex(), pField->m_bKeptOnReset ? 1 : pField->m_nReset);
        else if (const QCheckBox* pCheck = m_pDlg->Controls().Check(binding.m_nId))
        {
            // A kept flag was flipped from whatever it was, so there is no fixed value to compare
            // it with.
            if (!pField->m_bKeptOnReset)
                QCOMPARE(pCheck->isChecked() ? 1 : 0, pField->m_nReset);
        }
        else
            QFAIL(strId.constData());
    }
}

void CMoxtaneDlgTest::everyControlOfTheTemplateIsBuilt()
{
    for (const CControlDef& def : DialogTemplate102())
    {
        QWidget* pWidget = m_pDlg->Controls().Control(def.m_nId);
        QVERIFY2(pWidget, qPrintable(QString::number(def.m_nId)));
        // The object name is the control ID in decimal. Other checks turn it back into a number,
        // so it must not be changed for another purpose.
        QCOMPARE(pWidget->objectName(), QString::number(def.m_nId));
        if (def.m_nKind == EControlKind::GroupBox)
            QVERIFY(pWidget->font().bold());
    }
    QCOMPARE(m_pDlg->windowTitle(), QStringLiteral("<Moxtane>"));
    QCOMPARE(m_pDlg->Controls().Combo(IDC_NUM_BASE)->count(), 35);
    // Entry 8 is base 10, which the start value and the reset tests refer to by index alone; a new
    // entry before it would shift them.
    QCOMPARE(m_pDlg->Controls().Combo(IDC_NUM_BASE)->itemText(8),
             QStringLiteral("Base 10 (Decimal)"));
    // The same index 9 is what the coupling of the custom date edit selects.
    QCOMPARE(m_pDlg->Controls().Combo(IDC_DATE_FORMAT)->itemText(9), QStringLiteral("Custom"));
    QCOMPARE(m_pDlg->Controls().Button(IDC_RENAME)->text(), QStringLiteral("&Rename"));
    // The first start shows the record's start values.
    QCOMPARE(m_pDlg->Controls().Edit(IDC_NUM_START)->text(), QStringLiteral("1"));
    QCOMPARE(m_pDlg->Controls().Edit(IDC_SEL_FILTER)->text(), QStringLiteral("*"));
    QVERIFY(m_pDlg->Controls().Check(IDC_SEL_FOLDERS)->isChecked());
    QCOMPARE(m_pDlg->Controls().Combo(IDC_NUM_BASE)->currentIndex(), 8);
}

void CMoxtaneDlgTest::tabOrderFollowsTheTemplate()
{
    // Labels, group boxes, up-downs and the "R" buttons are not tab stops.
    const QList<int> listExpected = {
        IDC_REGEXP_MATCH,   IDC_REGEXP_REPLACE,     IDC_REGEXP_MATCH_CASE,
        IDC_FILENAME_MODE,  IDC_FILENAME_FIXED,     IDC_REPLACE,
        IDC_REPLACE_WITH,   IDC_REPLACE_MATCH_CASE, IDC_CASE,
        IDC_REMOVE_FIRST_N, IDC_REMOVE_LAST_N,      IDC_REMOVE_FROM,
        IDC_REMOVE_TO,      IDC_REMOVE_CHARS,       IDC_REMOVE_WORDS,
        IDC_REMOVE_DIGITS,  IDC_REMOVE_ALL_CHARS,   IDC_REMOVE_SYMBOLS,
        IDC_REMOVE_HIGH,    IDC_ADD_PREFIX,         IDC_ADD_INSERT};
    QWidget* pWidget = m_pDlg->Controls().Control(IDC_REGEXP_MATCH);
    // Collects as many stops as are expected, starting from the first edit, so the comparison
    // covers the beginning of the tab order and the loop ends there.
    QList<int> listActual;
    while (listActual.size() < listExpected.size())
    {
        listActual << pWidget->objectName().toInt();
        // The focus chain also contains widgets that Tab passes over, and inner parts of controls
        // whose object name is no number; toInt() gives 0 for those.
        do
            pWidget = pWidget->nextInFocusChain();
        while (!(pWidget->focusPolicy() & Qt::TabFocus) || pWidget->objectName().toInt() == 0);
    }
    QCOMPARE(listActual, listExpected);
    // NoFocus also means that a click on the button leaves the focus where it was.
    QCOMPARE(m_pDlg->Controls().Button(IDC_REGEXP_RESET)->focusPolicy(), Qt::NoFocus);
}

void CMoxtaneDlgTest::upDownsStepTheirBuddyInsideTheRange()
{
    CUpDownCtrl* pIncr = m_pDlg->Controls().UpDown(IDC_NUM_INCR_SPIN);
    QCOMPARE(pIncr->Buddy(), m_pDlg->Controls().Edit(IDC_NUM_INCR));
    QCOMPARE(pIncr->Minimum(), -999);
    QCOMPARE(pIncr->Maximum(), 999);
    // Two steps down from 1 lead through 0 to -1. The edit accepts no typed minus sign, so
    // negative values come in through the up-down.
    pIncr->Step(-1);
    pIncr->Step(-1);
    QCOMPARE(m_pDlg->Controls().Edit(IDC_NUM_INCR)->text(), QStringLiteral("-1"));

    QLineEdit* pStart = m_pDlg->Controls().Edit(IDC_NUM_START);
    // The upper limit itself: another step up must leave 1000 standing and not wrap round to the
    // lower end.
    pStart->setText(QStringLiteral("1000"));
    m_pDlg->Controls().UpDown(IDC_NUM_START_SPIN)->Step(1);
    QCOMPARE(pStart->text(), QStringLiteral("1000"));
    // The arrow key in the edit does the same as the up-down beside it.
    QTest::keyClick(pStart, Qt::Key_Down);
    QCOMPARE(pStart->text(), QStringLiteral("999"));
    QCOMPARE(m_pDlg->Controls().UpDown(IDC_DATE_OFFSET_SPIN)->Minimum(), -72);
}

void CMoxtaneDlgTest::digitsOnlyEditsRefuseOtherKeys()
{
    QLineEdit* pPad = m_pDlg->Controls().Edit(IDC_NUM_PAD);
    pPad->setFocus();
    // Each key is judged by itself, so the letters, the minus and the space vanish while the
    // digits around them join to "123".
    QTest::keyClicks(pPad, QStringLiteral("1a-2 b3"));
    QCOMPARE(pPad->text(), QStringLiteral("123"));
    // Editing keys carry no digit but still have to work.
    QTest::keyClick(pPad, Qt::Key_Backspace);
    QCOMPARE(pPad->text(), QStringLiteral("12"));
}

void CMoxtaneDlgTest::fromToRule_data()
{
    QTest::addColumn<QString>("strFrom");
    QTest::addColumn<QString>("strTo");
    QTest::addColumn<bool>("bTypeFrom");
    // Typed into From when bTypeFrom is set and into To otherwise; the last two columns are what
    // both edits hold afterwards.
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strExpectFrom");
    QTest::addColumn<QString>("strExpectTo");
    // From rises above To: 0 to 0 becomes 5 to 5, as To is pulled along.
    QTest::newRow("from/passes-to") << "0"
                                    << "0" << true << "5"
                                    << "5"
                                    << "5";
    // The other way round: To falls below From, so 5 to 5 becomes 3 to 3.
    QTest::newRow("to/below-from") << "5"
                                   << "5" << false << "3"
                                   << "3"
                                   << "3";
    QTest::newRow("from/below-to-stays") << "2"
                                         << "9" << true << "4"
                                         << "4"
                                         << "9";
    QTest::newRow("to/above-from-stays") << "2"
                                         << "4" << false << "7"
                                         << "2"
                                         << "7";
    // An empty From is no number above To, so To keeps its 6.
    QTest::newRow("from/emptied") << "3"
                                  << "6" << true << ""
                                  << ""
                                  << "6";
}

void CMoxtaneDlgTest::fromToRule()
{
    QFETCH(QString, strFrom);
    QFETCH(QString, strTo);
    QFETCH(bool, bTypeFrom);
    QFETCH(QString, strTyped);
    QLineEdit* pFrom = m_pDlg->Controls().Edit(IDC_REMOVE_FROM);
    QLineEdit* pTo = m_pDlg->Controls().Edit(IDC_REMOVE_TO);
    // Both are set by the program first; only the typing that follows brings the rule into play.
    // The typed texts have at most one character, so the rule never sees a half-typed number.
    pFrom->setText(strFrom);
    pTo->setText(strTo);
    TypeInto(bTypeFrom ? pFrom : pTo, strTyped);
    QTEST(pFrom->text(), "strExpectFrom");
    QTEST(pTo->text(), "strExpectTo");
}

void CMoxtaneDlgTest::couplings_data()
{
    QTest::addColumn<int>("nEdit");
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<int>("nList");
    // The index the list has before the typing and the one it must have after it.
    QTest::addColumn<int>("nStartIndex");
    QTest::addColumn<int>("nExpectIndex");
    // Starts from 0 here and from 1 in the next row: both must end at entry 2.
    QTest::newRow("filename/fixed") << IDC_FILENAME_FIXED << "x" << IDC_FILENAME_MODE << 0 << 2;
    QTest::newRow("filename/fixed-from-remove")
        << IDC_FILENAME_FIXED << "x" << IDC_FILENAME_MODE << 1 << 2;
    QTest::newRow("date/custom") << IDC_DATE_CUSTOM << "%Y" << IDC_DATE_FORMAT << 0 << 9;
    QTest::newRow("numbering/insert") << IDC_NUM_AT << "3" << IDC_NUM_MODE << 2 << 4;
    // The extension list moves to entry 4 only from a lower one: 3 and the empty selection -1 both
    // go to 4, while 5 in the last row stays.
    QTest::newRow("extension/fixed-below-4") << IDC_EXT_FIXED << "txt" << IDC_EXT_MODE << 3 << 4;
    QTest::newRow("extension/fixed-from-none") << IDC_EXT_FIXED << "txt" << IDC_EXT_MODE << -1 << 4;
    QTest::newRow("extension/extra-kept") << IDC_EXT_FIXED << "txt" << IDC_EXT_MODE << 5 << 5;
}

void CMoxtaneDlgTest::couplings()
{
    QFETCH(int, nEdit);
    QFETCH(QString, strTyped);
    QFETCH(int, nList);
    QFETCH(int, nStartIndex);
    QComboBox* pList = m_pDlg->Controls().Combo(nList);
    pList->setCurrentIndex(nStartIndex);
    TypeInto(m_pDlg->Controls().Edit(nEdit), strTyped);
    QTEST(pList->currentIndex(), "nExpectIndex");

    // Text set by the program (a reset, a favourite) leaves the list alone.
    pList->setCurrentIndex(nStartIndex);
    // "1" is valid in the digits-only edit of the numbering row as well as in the text edits.
    m_pDlg->Controls().Edit(nEdit)->setText(QStringLiteral("1"));
    QCOMPARE(pList->currentIndex(), nStartIndex);
}

void CMoxtaneDlgTest::aBurstOfChangesCostsOneRefresh()
{
    SelectRows(*m_pDlg->List(), {0, 1, 2});
    // Waits until the selection has been named, then lets the event loop finish, so no older
    // refresh is still due when the count is taken.
    QTRY_VERIFY(!NewName(*m_pDlg, 0).isEmpty());
    QApplication::processEvents();

    int nBefore = m_pDlg->RefreshCount();
    // The keys arrive faster than the event loop runs: one refresh serves them all.
    QTest::keyClicks(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), QStringLiteral("Holiday-"));
    // Still the old count right after the eight keys: a change only requests the refresh, and the
    // event loop runs it later.
    QCOMPARE(m_pDlg->RefreshCount(), nBefore);
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("Holiday-a.txt"));
    QCOMPARE(m_pDlg->RefreshCount(), nBefore + 1);

    // Reset marks every panel: still one refresh.
    nBefore = m_pDlg->RefreshCount();
    m_pDlg->Controls().Button(IDC_RESET_ALL)->click();
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("a.txt"));
    // Gives a second refresh the chance to run, if one was queued, before the count is compared.
    QApplication::processEvents();
    QCOMPARE(m_pDlg->RefreshCount(), nBefore + 1);
}

void CMoxtaneDlgTest::regexMessageAppearsAndClears()
{
    QLineEdit* pMatch = m_pDlg->Controls().Edit(IDC_REGEXP_MATCH);
    // A group that is opened and never closed cannot be compiled. Backspace leaves an empty
    // pattern, which is valid and takes the message away.
    TypeInto(pMatch, QStringLiteral("("));
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Regular Expression is invalid"));
    QTest::keyClick(pMatch, Qt::Key_Backspace);
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage), QString());

    // A pattern that gives up on a name keeps it, marks it invalid and says why.
    CShellListCtrl& list = *m_pDlg->List();
    // Only the row's name is changed and not the file. For "(a+)+$" the "!" spoils each attempt at
    // the end, and forty letters can be split into groups in 2^39 ways, so a backtracking matcher
    // has to be stopped.
    list.Model()->SetItemName(0, std::string(40, 'a') + "!");
    SelectRows(list, {0});
    TypeInto(m_pDlg->Controls().Edit(IDC_REGEXP_REPLACE), QStringLiteral("x"));
    TypeInto(pMatch, QStringLiteral("(a+)+$"));
    QTRY_VERIFY(m_pDlg->StatusBar()
                    ->PaneText(CMoxtaneStatusBar::PaneMessage)
                    .startsWith(QStringLiteral("The regular expression took too long on 1 name")));
    QVERIFY(list.Model()->Item(0).m_bInvalid);
    // The row keeps its own name as its new name, though a replacement text was given.
    QCOMPARE(NewName(*m_pDlg, 0), QString(40, QLatin1Char('a')) + QLatin1Char('!'));
}

void CMoxtaneDlgTest::numberingFollowsTheSelection()
{
    m_pDlg->Controls().Combo(IDC_NUM_MODE)->setCurrentIndex(2); // Suffix
    TypeInto(m_pDlg->Controls().Edit(IDC_NUM_SEP), QStringLiteral("_"));
    CShellListCtrl& list = *m_pDlg->List();
    SelectRows(list, {0, 2});
    // Numbers count the selected rows and not all rows: c.txt is the third row but the second
    // selected, hence 2. The row between them stays as it is.
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("c_2.txt"));
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("a_1.txt"));
    QCOMPARE(NewName(*m_pDlg, 1), QStringLiteral("b.txt"));

    // Takes out row 0 alone and leaves row 2 selected, so a changed number there can only come
    // from the new count.
    list.selectionModel()->select(list.Model()->index(0, 0),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // The deselected row shows its own name at once; the refresh renumbers the rest.
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("a.txt"));
    // c.txt is now the first selected row, so its number drops from 2 to 1.
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("c_1.txt"));
}

void CMoxtaneDlgTest::numberingFollowsAHeaderSort()
{
    m_pDlg->Controls().Combo(IDC_NUM_MODE)->setCurrentIndex(2); // Suffix
    CShellListCtrl& list = *m_pDlg->List();
    SelectRows(list, {0, 1, 2});
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("a1.txt"));
    // The name column is sorted already: a click reverses it.
    QHeaderView* pHeader = list.header();
    // The click goes to the viewport, where a header receives its mouse events, and ten pixels
    // into the section, clear of the edge that would resize it.
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {},
                      QPoint(pHeader->sectionViewportPosition(0) + 10, pHeader->height() / 2));
    QCOMPARE(Names(list), QStringList({"c.txt", "b.txt", "a.txt"}));
    // Numbers belong to positions: after the reversal c.txt is on top and gets 1, and a.txt goes
    // from 1 to 3. The order changes at once, the names with the next refresh.
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("c1.txt"));
    QCOMPARE(NewName(*m_pDlg, 2), QStringLiteral("a3.txt"));
}

void CMoxtaneDlgTest::selectAllWhileListingCoversLaterRows()
{
    // The numbers are padded to three digits, f000 to f699, so the sorted order is the numeric one
    // and f699 ends up in the last row, index 702.
    const int nFiles = 700; // several batches of rows
    for (int i = 0; i < nFiles; ++i)
        WriteFile(*m_pFolder / QStringLiteral("f%1.txt").arg(i, 3, 10, QChar('0')).toStdString(),
                  "");
    m_pDlg->Controls().Edit(IDC_ADD_PREFIX)->setText(QStringLiteral("p-"));
    CShellListCtrl& list = *m_pDlg->List();
    // Connected before the refresh starts, so the end of the scan cannot be missed.
    QSignalSpy spyFinished(&list, &CShellListCtrl::ScanFinished);
    // The rows come through the event loop: none is there when Select All runs.
    m_pDlg->RefreshFileList();
    // Nothing is there to select yet, so the request has to be remembered and applied to each
    // batch as it arrives.
    m_pDlg->OnSelectAll();
    QTRY_COMPARE(spyFinished.count(), 1);
    QCOMPARE(list.GetItemCount(), 3 + nFiles);
    QCOMPARE(list.GetSelectedCount(), 3 + nFiles);
    // The rows that came late are also named, not only marked as selected.
    QTRY_COMPARE(NewName(*m_pDlg, 3 + nFiles - 1), QStringLiteral("p-f699.txt"));

    // Deselect All ends it: the next rows come unselected.
    m_pDlg->RefreshFileList();
    m_pDlg->OnSelectAll();
    m_pDlg->OnDeselectAll();
    // The spy counts both scans, so the second one brings it to 2.
    QTRY_COMPARE(spyFinished.count(), 2);
    QCOMPARE(list.GetItemCount(), 3 + nFiles);
    QCOMPARE(list.GetSelectedCount(), 0);
    // The prefix is still set, but an unselected row shows its own name.
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("a.txt"));
}

void CMoxtaneDlgTest::panelColouring()
{
    CPanelGroupBox* pAdditions = m_pDlg->Controls().Group(IDC_ADD_GROUP);
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
    // Reads a pixel of the drawn box, because the flag alone would not show whether the colour
    // reaches the screen.
    auto fnCornerColour = [pAdditions]
    {
        const QImage image = pAdditions->grab().toImage();
        return QColor(image.pixel(image.width() - 2, 1)); // above the frame, beside the caption
    };
    // Taken before anything is typed, as the background depends on the style and palette in use.
    const QColor crDefault = fnCornerColour();

    TypeInto(pPrefix, QStringLiteral("x"));
    QTRY_VERIFY(pAdditions->IsHighlighted());
    QCOMPARE(fnCornerColour(), ColourFromRef(m_pDlg->Preferences().Values().m_crActiveBack));
    QVERIFY(!m_pDlg->Controls().Group(IDC_REGEXP_GROUP)->IsHighlighted());

    TypeInto(pPrefix, QString());
    QTRY_VERIFY(!pAdditions->IsHighlighted());
    QCOMPARE(fnCornerColour(), crDefault);

    // Panel (11) never, and nothing while the option is off.
    TypeInto(m_pDlg->Controls().Edit(IDC_SEL_FILTER), QStringLiteral("*.txt"));
    // The filter lists the folder again; all three files match "*.txt", so the usual three rows
    // are awaited.
    WaitForScan();
    m_pDlg->Preferences().Set(&CPreferences::m_bHighlightActive, false);
    // The count marks the moment before the typing. Waiting for a later refresh makes sure that
    // the panel was looked at again and still stayed plain.
    const int nBefore = m_pDlg->RefreshCount();
    TypeInto(pPrefix, QStringLiteral("y"));
    QTRY_VERIFY(m_pDlg->RefreshCount() > nBefore);
    QVERIFY(!pAdditions->IsHighlighted());
    QVERIFY(!m_pDlg->Controls().Group(IDC_SEL_GROUP)->IsHighlighted());
}

void CMoxtaneDlgTest::statusPanes()
{
    CMoxtaneStatusBar* pBar = m_pDlg->StatusBar();
    // Counts all rows and the selected ones. Rename is enabled only while at least one row is
    // selected, which the checks below follow through 0, 2, 3 and 0.
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (0 Selected)"));
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneFavourite), QStringLiteral("Favourite"));
    QVERIFY(!m_pDlg->Controls().Button(IDC_RENAME)->isEnabled());

    SelectRows(*m_pDlg->List(), {0, 2});
    // Compared without waiting: the pane and the button change with the selection itself and not
    // with the later refresh.
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (2 Selected)"));
    QVERIFY(m_pDlg->Controls().Button(IDC_RENAME)->isEnabled());

    // Ctrl+A selects every row even from inside an edit box.
    QTest::keyClick(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (3 Selected)"));
    QTest::keyClick(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (0 Selected)"));
    QVERIFY(!m_pDlg->Controls().Button(IDC_RENAME)->isEnabled());

    // QRect's bottom() is the last row of pixels inside, one less than the height when the bar
    // ends at the lower edge.
    QCOMPARE(pBar->geometry().bottom(), m_pDlg->Client()->height() - 1);
    // The first label is the statistics pane; 180 is its width as long as the text fits.
    QCOMPARE(pBar->findChildren<QLabel*>().at(0)->width(), 180);
    // A large count widens the pane instead of cutting its text.
    const QString strLong = CMoxtaneStatusBar::SelectionText(100000, 100000);
    pBar->SetPaneText(CMoxtaneStatusBar::PaneStatistics, strLong);
    const QLabel* pStatistics = pBar->findChildren<QLabel*>().at(0);
    // The inner rectangle counts, since the pane's frame takes part of its width.
    QVERIFY(pStatistics->contentsRect().width() >=
            pStatistics->fontMetrics().horizontalAdvance(strLong));

    // F5 lists the folder again, also from an edit box.
    WriteFile(*m_pFolder / "d.txt", "x");
    QTest::keyClick(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), Qt::Key_F5);
    // d.txt was written after the first scan, so a fourth row proves that the folder was read
    // again.
    QTRY_COMPARE(m_pDlg->List()->GetItemCount(), 4);
}

void CMoxtaneDlgTest::scanProgressNamesEachFolder()
{
    ::mkdir((*m_pFolder / "sub").c_str(), 0755);
    // Made after the first scan, so the sub-folder appears only in the scan that the Recursive box
    // starts.
    WriteFile(*m_pFolder / "sub/d.txt", "x");
    QStringList listMessages;
    // Connected after the window's own handler: sees the message it wrote.
    connect(m_pDlg->List(), &CShellListCtrl::ScanFolderNotice, this,
            [&] { listMessages << m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage); });
    const QString strRoot = QString::fromStdString(m_pFolder->Path());
    m_pDlg->Controls().Check(IDC_SEL_RECURSIVE)->click(); // Recursive rescans
    // Before the scan's thread has said anything, the empty list already explains itself.
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QStringLiteral("Scanning Folder %1... 0 found").arg(strRoot));
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Folder: ") + strRoot);
    // One notice for the root and one for "sub"; folders are named as the scan enters them.
    QCOMPARE(listMessages.size(), 2);
    QCOMPARE(listMessages.at(0), QStringLiteral("Scanning Folder %1... 0 found").arg(strRoot));
    QVERIFY2(
        listMessages.at(1).startsWith(QStringLiteral("Scanning Folder %1/sub... ").arg(strRoot)),
        qPrintable(listMessages.at(1)));
    QCOMPARE(m_pDlg->List()->GetItemCount(), 5); // a, b, c, sub and sub/d
}

void CMoxtaneDlgTest::resetRestoresTheControls()
{
    const auto& controls = m_pDlg->Controls();
    // Typing here also moves the panel's mode list to entry 2 by its coupling, so the 0 expected
    // later shows that the list was reset and not just never touched.
    TypeInto(controls.Edit(IDC_FILENAME_FIXED), QStringLiteral("fixed"));
    TypeInto(controls.Edit(IDC_NUM_START), QStringLiteral("7"));
    controls.Combo(IDC_NUM_BASE)->setCurrentIndex(14);
    TypeInto(controls.Edit(IDC_FOLDER_SEP), QStringLiteral("-"));
    controls.Combo(IDC_FOLDER_MODE)->setCurrentIndex(1);

    controls.Button(IDC_FILENAME_RESET)->click(); // panel (2) only
    QCOMPARE(controls.Combo(IDC_FILENAME_MODE)->currentIndex(), 0);
    QCOMPARE(controls.Edit(IDC_FILENAME_FIXED)->text(), QString());
    // Another panel's value is untouched by the reset button of panel (2).
    QCOMPARE(controls.Edit(IDC_NUM_START)->text(), QStringLiteral("7"));

    // Resets all panels, except for fields that their record marks as kept.
    controls.Button(IDC_RESET_ALL)->click();
    QCOMPARE(controls.Edit(IDC_NUM_START)->text(), QStringLiteral("1"));
    QCOMPARE(controls.Combo(IDC_NUM_BASE)->currentIndex(), 8);
    QCOMPARE(controls.Combo(IDC_FOLDER_MODE)->currentIndex(), 0);
    QCOMPARE(controls.Edit(IDC_FOLDER_SEP)->text(),
             QStringLiteral("-")); // panel (8) keeps its separator
}

void CMoxtaneDlgTest::resizingMovesPanelsAndGrowsTheList()
{
    const auto& controls = m_pDlg->Controls();
    const QSize sizeStart = m_pDlg->size();
    // The window opens at its smallest size, so the layout only ever has to distribute extra
    // space.
    QCOMPARE(m_pDlg->minimumSize(), sizeStart);

    // Positions are taken before the resize, so the expected ones below are differences and do not
    // depend on font or screen.
    const QRect rcPanel = controls.Control(IDC_NUM_GROUP)->geometry();
    const QRect rcRename = controls.Control(IDC_RENAME)->geometry();
    const QRect rcTree = controls.Control(IDC_FOLDER_TREE)->geometry();
    const QRect rcList = controls.Control(IDC_FILE_LIST)->geometry();
    m_pDlg->resize(sizeStart + QSize(120, 90));
    QTRY_COMPARE(m_pDlg->Client()->size(), m_pDlg->Client()->minimumSize() + QSize(120, 90));

    // The 90 extra pixels of height push panel and button down and go into the height of tree and
    // list; the 120 of width go to the list alone.
    QCOMPARE(controls.Control(IDC_NUM_GROUP)->geometry(), rcPanel.translated(0, 90));
    QCOMPARE(controls.Control(IDC_RENAME)->geometry(), rcRename.translated(0, 90));
    QCOMPARE(controls.Control(IDC_FOLDER_TREE)->geometry(), rcTree.adjusted(0, 0, 0, 90));
    QCOMPARE(controls.Control(IDC_FILE_LIST)->geometry(), rcList.adjusted(0, 0, 120, 90));
    QCOMPARE(m_pDlg->StatusBar()->geometry().bottom(), m_pDlg->Client()->height() - 1);
}

void CMoxtaneDlgTest::aLongButtonCaptionWidensTheButtonInsteadOfShrinking()
{
    CLongRenameCaption translator;
    // Installed only while this second window is built, which takes its captions then. The window
    // from init() keeps the English ones and serves as the measure.
    QCoreApplication::installTranslator(&translator);
    CMoxtaneDlg dlg;
    QCoreApplication::removeTranslator(&translator);

    const QPushButton* pEnglish = m_pDlg->Controls().Button(IDC_RENAME);
    const QPushButton* pRename = dlg.Controls().Button(IDC_RENAME);
    const QStyle* pStyle = pRename->style();
    // The space a button needs around its caption, on both sides: with a margin of 6 and a frame
    // of 2 that makes 16 pixels.
    const int nChrome = 2 * (pStyle->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pRename) +
                             pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pRename));
    const int nNeeded =
        QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Umbenennen")) +
        nChrome;
    // Guards the test itself: if the caption fitted the ordinary width, the checks below would
    // pass without any widening.
    QVERIFY2(nNeeded > pEnglish->width(), "the caption must not fit the template's button");

    // Neither a smaller font nor tighter letters may be used to make the caption fit.
    QCOMPARE(pRename->font().pointSizeF(), QApplication::font().pointSizeF());
    QCOMPARE(pRename->font().letterSpacing(), pEnglish->font().letterSpacing());
    QVERIFY(pRename->width() >= nNeeded);
    // Only the width may differ; the button stays in its row.
    QCOMPARE(pRename->geometry().top(), pEnglish->geometry().top());
    QCOMPARE(pRename->height(), pEnglish->height());
    // Between Reset and the template's outer edge (the list's right side).
    QVERIFY(pRename->geometry().left() > dlg.Controls().Control(IDC_RESET_ALL)->geometry().right());
    QVERIFY(pRename->geometry().right() <=
            dlg.Controls().Control(IDC_FILE_LIST)->geometry().right());
}

void CMoxtaneDlgTest::mnemonicsAreUniqueInEveryLanguage_data()
{
    QTest::addColumn<QString>("strLanguage");
    // An empty name stands for the source texts, for which no translation is loaded.
    QTest::newRow("en") << QString();
    QTest::newRow("de") << QStringLiteral("de");
    QTest::newRow("fr") << QStringLiteral("fr");
}

void CMoxtaneDlgTest::mnemonicsAreUniqueInEveryLanguage()
{
    QFETCH(QString, strLanguage);
    QTranslator translator;
    if (!strLanguage.isEmpty())
    {
        // A missing or unreadable translation fails here; without this the window would come up in
        // English and the check would pass for the wrong texts.
        QVERIFY(translator.load(QStringLiteral("moxtane_") + strLanguage,
                                QStringLiteral(MOXTANE_QM_DIR)));
        QCoreApplication::installTranslator(&translator);
    }
    QStringList listRepeated;
    {
        // The window lives only inside this block and just the list of clashes leaves it, so the
        // translator is removed before a failed check can end the test.
        CMoxtaneDlg dlg;
        // The menu bar's titles and the window's buttons answer Alt and a letter alike.
        QList<QAction*> listTop = dlg.findChild<QMenuBar*>()->actions();
        std::vector<std::unique_ptr<QAction>> vecButtons;
        for (const QPushButton* pButton : dlg.findChildren<QPushButton*>())
            listTop << vecButtons.emplace_back(std::make_unique<QAction>(pButton->text())).get();
        // Covers the top level here and all menus below it by recursion.
        listRepeated = RepeatedMnemonics(listTop, QStringLiteral("window"));
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(listRepeated.isEmpty(), qPrintable(listRepeated.join(QStringLiteral("; "))));
}

void CMoxtaneDlgTest::splitterMoveSurvivesAResize()
{
    QWidget* pTree = m_pDlg->Controls().Control(IDC_FOLDER_TREE);
    QWidget* pList = m_pDlg->Controls().Control(IDC_FILE_LIST);
    const int nTreeWidth = pTree->width();
    const int nListRight = pList->geometry().right();
    // Sixty pixels to the right, all of which the tree must gain.
    m_pDlg->Splitter()->SetSplitterLeft(m_pDlg->Splitter()->x() + 60);
    QCOMPARE(pTree->width(), nTreeWidth + 60);

    m_pDlg->resize(m_pDlg->size() + QSize(80, 40));
    // The extra width goes to the list, while the tree keeps the width the user gave it; a layout
    // worked out afresh from the template would lose the 60.
    QTRY_COMPARE(pList->geometry().right(), nListRight + 80);
    QCOMPARE(pTree->width(), nTreeWidth + 60);
    // right() is the splitter's last pixel, so the next column would be + 1; the list starts after
    // a gap of one pixel.
    QCOMPARE(pList->geometry().left(), m_pDlg->Splitter()->geometry().right() + 2);
}

void CMoxtaneDlgTest::escapeAndEnterLeaveTheWindowOpen()
{
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
    pPrefix->setFocus();
    // In a plain QDialog Return can press the default button and Escape closes the window. Both
    // keys are tried in an edit, and Escape in the list too, since a key may be handled
    // differently there.
    QTest::keyClick(pPrefix, Qt::Key_Return);
    QTest::keyClick(pPrefix, Qt::Key_Escape);
    QTest::keyClick(m_pDlg->List(), Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(m_pDlg->isVisible());
    QCOMPARE(m_pDlg->result(), 0);
}

void CMoxtaneDlgTest::contextHelpShowsTheFocusedControlsText()
{
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
    // The tooltip and the help window show the same text; a control without one, such as a small
    // reset button, has an empty tooltip.
    QCOMPARE(pPrefix->toolTip(), QStringLiteral("Text to prepend to the filename"));
    QVERIFY(m_pDlg->Controls().Button(IDC_REGEXP_RESET)->toolTip().isEmpty());

    // Focus is given only within an active window, and the help is about the control that has the
    // focus.
    QApplication::setActiveWindow(m_pDlg.get());
    pPrefix->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pPrefix);
    QTest::keyClick(pPrefix, Qt::Key_F1, Qt::ShiftModifier);
    // The help window is a child of the dialog and is found by its object name.
    auto* pPopup = m_pDlg->findChild<QLabel*>(QStringLiteral("ContextHelp"));
    QVERIFY(pPopup);
    QCOMPARE(pPopup->text(), QStringLiteral("Text to prepend to the filename"));
    QCOMPARE(pPopup->palette().color(QPalette::Window), QColor(255, 255, 208));
    QCOMPARE(pPrefix->text(), QString()); // the key went to the help, not into the edit
    pPopup->close();
}

void CMoxtaneDlgTest::contextHelpGoesWithTheNextKeyClickOrFocusLoss_data()
{
    QTest::addColumn<QString>("strHow");
    QTest::addColumn<QString>("strTyped"); // what the edit holds after the closing event
    // Escape is used up by closing the help, so the edit stays empty.
    QTest::newRow("escape") << "escape"
                            << "";
    // Any other key closes the help and still does its work: the "k" must arrive in the edit.
    QTest::newRow("another-key-goes-on") << "key"
                                         << "k";
    QTest::newRow("click-on-it") << "click-on"
                                 << "";
    QTest::newRow("click-elsewhere") << "click-elsewhere"
                                     << "";
    QTest::newRow("window-loses-focus") << "deactivate"
                                        << "";
}

void CMoxtaneDlgTest::contextHelpGoesWithTheNextKeyClickOrFocusLoss()
{
    QFETCH(QString, strHow);
    QFETCH(QString, strTyped);
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
    QApplication::setActiveWindow(m_pDlg.get());
    QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get()));
    pPrefix->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pPrefix);
    // Keys are sent to the native window and not to the edit, so Qt passes them to the focused
    // widget on the same way as real ones.
    QWindow* pWindow = m_pDlg->windowHandle();
    QTest::keyClick(pWindow, Qt::Key_F1, Qt::ShiftModifier);
    // The QPointer becomes null when the label is deleted, so the test can look at it afterwards
    // without touching freed memory.
    QPointer<QLabel> pPopup = m_pDlg->findChild<QLabel*>(QStringLiteral("ContextHelp"));
    QVERIFY(pPopup);
    QVERIFY(pPopup->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr); // it holds neither keys nor pointer

    if (strHow == "escape")
        QTest::keyClick(pWindow, Qt::Key_Escape);
    else if (strHow == "key")
        QTest::keyClick(pWindow, Qt::Key_K);
    else if (strHow == "click-on")
        QTest::mouseClick(pPopup, Qt::LeftButton);
    else if (strHow == "click-elsewhere")
        QTest::mouseClick(m_pDlg->List()->viewport(), Qt::LeftButton);
    else
    {
        // Sent straight to the dialog, so no second window has to take the focus.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(m_pDlg.get(), &deactivate);
    }
    // The help is gone from the screen at once; the object itself may be deleted a little later by
    // the event loop, which the next check waits for.
    QVERIFY(!pPopup || !pPopup->isVisible());
    QTRY_VERIFY(!pPopup);
    QCOMPARE(pPrefix->text(), strTyped);
    QVERIFY(m_pDlg->isVisible());

    // The window takes keys again.
    QApplication::setActiveWindow(m_pDlg.get());
    // The click elsewhere went to the list, so the focus is put back before the next key.
    pPrefix->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pPrefix);
    QTest::keyClick(pWindow, Qt::Key_Z);
    QCOMPARE(pPrefix->text(), strTyped + "z");
}

void CMoxtaneDlgTest::renameButtonRenamesTheSelectedEntries()
{
    auto pOwnedHost = std::make_unique<CScriptedHost>(*m_pDlg);
    // The dialog takes over the host; this plain pointer stays usable as long as the dialog keeps
    // it.
    CScriptedHost* pHost = pOwnedHost.get();
    m_pDlg->SetRenameHost(std::move(pOwnedHost));

    TypeInto(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), QStringLiteral("new-"));
    SelectRows(*m_pDlg->List(), {0, 2});
    // Rename uses the names shown in the list, so the click waits until the last selected row has
    // its new one.
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("new-c.txt"));
    // Runs to its end inside click(): the host answers each prompt directly, so the folder can be
    // examined right after it.
    m_pDlg->Controls().Button(IDC_RENAME)->click();

    QVERIFY(PathExists(*m_pFolder / "new-a.txt"));
    QVERIFY(PathExists(*m_pFolder / "b.txt"));
    QVERIFY(PathExists(*m_pFolder / "new-c.txt"));
    QVERIFY(!PathExists(*m_pFolder / "a.txt"));
    QCOMPARE(pHost->m_strWarning, std::string("You are about to rename 2 files and/or folders!"));
    QVERIFY(!pHost->m_strSummary.empty());
    // One entry per renamed file; b.txt was not selected and leaves none.
    QCOMPARE(m_pDlg->UndoJournal().Size(), size_t(2));
    // The rows carry their new names as their names now.
    QCOMPARE(m_pDlg->List()->GetItemName(0), std::string("new-a.txt"));
    QCOMPARE(m_pDlg->List()->GetItemName(1), std::string("b.txt"));
    QCOMPARE(m_pDlg->List()->GetItemName(2), std::string("new-c.txt"));
    // Nothing names them again afterwards: they keep their new names, in place and
    // selected, and the summary stays.
    QCoreApplication::sendPostedEvents();
    // Runs whatever the rename left queued. The prefix is still set, so one more refresh would
    // show "new-new-a.txt".
    QCoreApplication::processEvents();
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("new-a.txt"));
    QCOMPARE(NewName(*m_pDlg, 2), QStringLiteral("new-c.txt"));
    QCOMPARE(m_pDlg->List()->GetSelectedRows(), (std::vector<int> {0, 2}));
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QString::fromStdString(pHost->m_strSummary));

    // A name that may not be used stops the run before anything moves.
    TypeInto(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), QStringLiteral("a/"));
    // The slash separates folders and cannot be part of a file name, so the whole run is refused
    // with a message.
    QTRY_VERIFY(NewName(*m_pDlg, 0).startsWith(QStringLiteral("a/")));
    m_pDlg->Controls().Button(IDC_RENAME)->click();
    QVERIFY(!pHost->m_strExclamation.empty());
    QVERIFY(PathExists(*m_pFolder / "new-a.txt"));
}

void CMoxtaneDlgTest::twoRowsOntoOneTargetAreInvalidAndRefused_data()
{
    QTest::addColumn<int>("syncRows");
    // With three rows a limit of 100 has the targets checked within the refresh itself; 0 sends
    // even these few to the thread.
    QTest::newRow("in the refresh") << 100;
    QTest::newRow("on the status thread") << 0; // as for a large selection
}

void CMoxtaneDlgTest::twoRowsOntoOneTargetAreInvalidAndRefused()
{
    QFETCH(int, syncRows);
    // Set before the selection, so the very first check already takes the chosen way.
    m_pDlg->List()->StatusPass().SetSyncRows(static_cast<size_t>(syncRows));
    auto pOwnedHost = std::make_unique<CScriptedHost>(*m_pDlg);
    CScriptedHost* pHost = pOwnedHost.get();
    m_pDlg->SetRenameHost(std::move(pOwnedHost));
    const CFileListModel& model = *m_pDlg->List()->Model();
    // The text colour of a row's new name; a null value means that the row has no colour of its
    // own.
    auto colour = [&](int nRow)
    { return model.data(model.index(nRow, COL_NEWNAME), Qt::ForegroundRole); };

    // A fixed name, its extension kept: a.txt and c.txt both become same.txt.
    TypeInto(m_pDlg->Controls().Edit(IDC_FILENAME_FIXED), QStringLiteral("same"));
    SelectRows(*m_pDlg->List(), {0, 2});
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("same.txt"));
    // Awaited separately from the name, because a status from the thread comes after the refresh
    // that set the name.
    QTRY_COMPARE(colour(0),
                 QVariant(ColourFromRef(m_pDlg->Preferences().Values().m_crNewNameInvalid)));
    QCOMPARE(colour(2), QVariant(ColourFromRef(m_pDlg->Preferences().Values().m_crNewNameInvalid)));
    QVERIFY(colour(1).isNull()); // not selected: keeps its name, uncoloured
    // The reason for the mark can be read in the tooltip.
    QVERIFY(!model.data(model.index(0, COL_NEWNAME), Qt::ToolTipRole).isNull());
    QVERIFY(m_pDlg->List()->AnySelectedInvalid());

    m_pDlg->Controls().Button(IDC_RENAME)->click();
    // The message names the target both rows share, and neither file is touched: not even the
    // first row is renamed.
    QVERIFY(QString::fromStdString(pHost->m_strExclamation).contains(QStringLiteral("same.txt")));
    for (const char* psz : {"a.txt", "b.txt", "c.txt"})
        QVERIFY2(PathExists(*m_pFolder / psz), psz);
    QVERIFY(!PathExists(*m_pFolder / "same.txt"));
    QCOMPARE(m_pDlg->UndoJournal().Size(), size_t(0));

    // With one of them deselected the other is a plain rename again.
    SelectRows(*m_pDlg->List(), {0});
    // c.txt is back to its own name once the refresh has run, and so no longer competes for
    // "same.txt".
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("c.txt"));
    QTRY_COMPARE(colour(0), QVariant(ColourFromRef(m_pDlg->Preferences().Values().m_crNewNameOK)));
    QVERIFY(colour(2).isNull());
    QVERIFY(!m_pDlg->List()->AnySelectedInvalid());
}

void CMoxtaneDlgTest::anExistingTargetKeepsTheColourWithATooltip()
{
    const CFileListModel& model = *m_pDlg->List()->Model();
    // a.txt onto b.txt, which is listed but not selected: no entry of the run.
    TypeInto(m_pDlg->Controls().Edit(IDC_FILENAME_FIXED), QStringLiteral("b"));
    SelectRows(*m_pDlg->List(), {0});
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("b.txt"));
    const QModelIndex cell = model.index(0, COL_NEWNAME);
    // The clash with a file outside the run is no invalid name, as overwriting may be allowed; the
    // row keeps the normal colour and only the tooltip warns.
    QCOMPARE(model.data(cell, Qt::ForegroundRole),
             QVariant(ColourFromRef(m_pDlg->Preferences().Values().m_crNewNameOK)));
    QCOMPARE(model.data(cell, Qt::ToolTipRole).toString(),
             QStringLiteral("A file or folder with this name already exists; only a file there "
                            "is replaced, and only when Overwrite Target Files is on"));
    QVERIFY(!m_pDlg->List()->AnySelectedInvalid());

    // Selected too, b.txt keeps its name: both rows clash, the unchanged one marked too.
    SelectRows(*m_pDlg->List(), {0, 1});
    // The fixed name gives "b.txt" for a.txt and for b.txt itself, so now two entries of one run
    // share a target.
    QTRY_COMPARE(model.data(cell, Qt::ForegroundRole),
                 QVariant(ColourFromRef(m_pDlg->Preferences().Values().m_crNewNameInvalid)));
    QCOMPARE(model.data(model.index(1, COL_NEWNAME), Qt::ForegroundRole),
             QVariant(ColourFromRef(m_pDlg->Preferences().Values().m_crNewNameInvalid)));
}

void CMoxtaneDlgTest::unreadableSubFoldersAreCounted()
{
    // Two sub-folders that differ only in their permissions, so the scan can be seen to go on
    // after the one it cannot read.
    for (const char* psz : {"locked", "open"})
        std::filesystem::create_directory(*m_pFolder / psz);
    WriteFile(*m_pFolder / "locked/inside.txt", "x");
    WriteFile(*m_pFolder / "open/inside.txt", "x");
    chmod((*m_pFolder / "locked").c_str(), 0);
    {
        // Dropped before the scan's thread starts, which inherits it.
        CNoPermissionOverride noOverride;
        // The block stays open until the closing message has come, so the whole scan runs under
        // the reduced permissions.
        qobject_cast<QCheckBox*>(m_pDlg->Controls().Control(IDC_SEL_RECURSIVE))->click();
        QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                     QStringLiteral("Folder: ") + QString::fromStdString(m_pFolder->Path()) +
                         QStringLiteral(" - 1 folders could not be read"));
    }
    // Given back for the second scan and so that the temporary folder can be removed afterwards.
    chmod((*m_pFolder / "locked").c_str(), 0700);
    // The readable sub-folder's entry is listed, the locked one's is not.
    QCOMPARE(m_pDlg->List()->GetItemCount(), 6);

    // A scan that reads everything clears the count.
    m_pDlg->RefreshFileList();
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Folder: ") + QString::fromStdString(m_pFolder->Path()));
    QCOMPARE(m_pDlg->List()->GetItemCount(), 7);
}

// Supplies main() with a QApplication and runs the class. The test functions defined below it take
// part as well, since they are declared in the class.
QTEST_MAIN(CMoxtaneDlgTest)
#include "test_moxtanedlg.moc"

// Rows a.txt and b.txt are selected; c.txt is an entry outside the run.
void CMoxtaneDlgTest::editNewNamesMarksTheLines_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strMarks"); // one letter per line: - I(nvalid) D(uplicate) E(xists)
    QTest::addColumn<bool>("bAcceptable");
    QTest::addColumn<QString>("strStatus");
    QTest::newRow("unchanged") << "a.txt\nb.txt"
                               << "--" << true << "2 lines for 2 rows";
    // The line break after the last name ends that line and does not begin a third, empty one.
    QTest::newRow("renamed") << "x.txt\ny.txt\n"
                             << "--" << true << "2 lines for 2 rows";
    // Both names exist on disk, but they belong to rows of this run that give them up, so neither
    // is marked.
    QTest::newRow("swap") << "b.txt\na.txt"
                          << "--" << true << "2 lines for 2 rows";
    QTest::newRow("slash") << "x/y\ny.txt"
                           << "I-" << false
                           << "2 lines for 2 rows; 1 marked, the first line 1: invalid name";
    // An empty line is still the name for its row and is invalid; it is not skipped, or the names
    // after it would move up one row.
    QTest::newRow("empty-line") << "\ny.txt"
                                << "I-" << false
                                << "2 lines for 2 rows; 1 marked, the first line 1: invalid name";
    // Both lines of a pair are marked, not just the second.
    QTest::newRow("duplicate") << "x\nx"
                               << "DD" << false
                               << "2 lines for 2 rows; 2 marked, the first line 1: given twice";
    QTest::newRow("exists") << "x\nc.txt"
                            << "-E" << false
                            << "2 lines for 2 rows; 1 marked, the first line 2: taken by an "
                               "entry outside the run";
    // No line is wrong by itself, so the mark stays "-"; the text is refused because one of the
    // two rows would have no name.
    QTest::newRow("too-few") << "x"
                             << "-" << false << "1 lines for 2 rows";
    QTest::newRow("too-many") << "x\ny\nz"
                              << "---" << false << "3 lines for 2 rows";
}

void CMoxtaneDlgTest::editNewNamesMarksTheLines()
{
    QFETCH(QString, strText);
    QFETCH(QString, strMarks);
    QFETCH(bool, bAcceptable);
    QFETCH(QString, strStatus);
    SelectRows(*m_pDlg->List(), {0, 1});
    // A local object in spite of its parent: it is destroyed at the end of the test, before the
    // window.
    CEditNamesDlg dlg(m_pDlg->MakeEditNamesInput(), m_pDlg.get());
    // Opens with the new names the rows have at the moment, one per line, and these are acceptable
    // as they stand.
    QCOMPARE(dlg.NewNamesEdit()->toPlainText(), QStringLiteral("a.txt\nb.txt"));
    QVERIFY(dlg.IsAcceptable());
    dlg.NewNamesEdit()->setPlainText(strText);
    // Called directly, so the marks are up to date without waiting for the event loop.
    dlg.UpdateMarks();
    QString strGot;
    // The mark's numeric value picks its letter, so the four values must stay in the order none,
    // invalid, duplicate, exists.
    for (ENameMark eMark : dlg.Marks().m_vecMarks)
        strGot += QStringLiteral("-IDE").at(static_cast<int>(eMark));
    QCOMPARE(strGot, strMarks);
    QCOMPARE(dlg.NewNamesEdit()->MarkedLineCount(), dlg.Marks().m_nMarked);
    QCOMPARE(dlg.IsAcceptable(), bAcceptable);
    QCOMPARE(dlg.findChild<QPushButton*>("1")->isEnabled(), bAcceptable);
    QCOMPARE(dlg.StatusText(), strStatus);
    // accept() has to refuse a bad text by itself, as it can be called without the button; the
    // result then does not become Accepted.
    dlg.accept();
    QCOMPARE(dlg.result() == QDialog::Accepted, bAcceptable);
}

void CMoxtaneDlgTest::editNewNamesRunsAsRenameAndUndoRestores()
{
    auto pOwnedHost = std::make_unique<CScriptedHost>(*m_pDlg);
    CScriptedHost* pHost = pOwnedHost.get();
    m_pDlg->SetRenameHost(std::move(pOwnedHost));
    // The folder's paths and contents before the run, to be compared after the undo.
    const Tree before = Snapshot(m_pFolder->Path());
    SelectRows(*m_pDlg->List(), {0, 1, 2});

    // The names come in typed, from a names file and from CSV rows; a row no CSV row
    // names keeps its line.
    CEditNamesDlg dlg(m_pDlg->MakeEditNamesInput(), m_pDlg.get());
    // Windows and Unix line ends may be mixed in one file. An empty return value means success,
    // any other is the error text.
    QCOMPARE(dlg.LoadText("1.txt\r\n2.txt\n3.txt\n", false), QString());
    QCOMPARE(dlg.Names(), (std::vector<std::string> {"1.txt", "2.txt", "3.txt"}));
    // The first column is looked up among the old names, so the CSV rows may come in any order.
    // Quotes protect the comma, and a doubled quote stands for one: the third name becomes c,
    // "3".txt. The first line keeps its 1.txt from the load before.
    QCOMPARE(dlg.LoadText("\"c.txt\",\"c, \"\"3\"\".txt\"\nb.txt,a.txt\n", true), QString());
    QCOMPARE(dlg.Names(), (std::vector<std::string> {"1.txt", "a.txt", "c, \"3\".txt"}));
    QVERIFY(dlg.IsAcceptable());
    // A row naming an unknown file makes the whole load fail, and the names entered so far stay.
    QVERIFY(!dlg.LoadText("nope.txt,x\n", true).isEmpty());
    QCOMPARE(dlg.Names(), (std::vector<std::string> {"1.txt", "a.txt", "c, \"3\".txt"}));

    // A chain through a name of the run: a.txt -> 1.txt, b.txt -> a.txt.
    m_pDlg->RenameWithNames(dlg.Names());
    QCOMPARE(pHost->m_strWarning, std::string("You are about to rename 3 files and/or folders!"));
    // b.txt can become a.txt only once the old a.txt is out of the way; three files in the result
    // show that none was overwritten.
    QCOMPARE(Snapshot(m_pFolder->Path()),
             (Tree {{"1.txt", "x"}, {"a.txt", "x"}, {"c, \"3\".txt", "x"}}));
    QCOMPARE(m_pDlg->UndoJournal().Size(), size_t(3));

    // Goes back through the same chain, where a.txt must again be free before 1.txt can return to
    // it.
    m_pDlg->OnUndoRename();
    QCOMPARE(Snapshot(m_pFolder->Path()), before);
}

void CMoxtaneDlgTest::pickedEntriesAreListedAloneAndSelected()
{
    const std::string strRoot = m_pFolder->Path();
    ::mkdir((strRoot + "/sub").c_str(), 0755);
    WriteFile(strRoot + "/sub/d.txt", "x");
    WriteFile(strRoot + "/sub/e.txt", "x");
    const auto waitForRows = [&](const QStringList& listNames)
    {
        // Waits for the scan to end first, since the rows of an earlier listing could otherwise
        // match by chance. Then all listed rows must be selected as well.
        QTRY_VERIFY(!m_pDlg->StatusBar()
                         ->PaneText(CMoxtaneStatusBar::PaneMessage)
                         .startsWith(QStringLiteral("Scanning")));
        QTRY_COMPARE(Names(*m_pDlg->List()), listNames);
        QTRY_COMPARE(m_pDlg->List()->GetSelectedCount(), listNames.size());
    };

    // Two files of the folder and one of a sub-folder: the folder is their parent, and
    // the scan goes down to reach the third.
    m_pDlg->ListEntries({strRoot + "/c.txt", strRoot + "/a.txt/", strRoot + "/sub/e.txt"});
    // The deepest folder that holds all three entries. The slash after "a.txt/" does no harm.
    QCOMPARE(m_pDlg->SelectedFolder(), strRoot);
    QVERIFY(m_pDlg->Controls().Check(IDC_SEL_RECURSIVE)->isChecked());
    // Sorted by name and not in the order given. "sub" was scanned to reach e.txt but is not
    // listed, as it was not picked.
    waitForRows({"a.txt", "c.txt", "e.txt"});
    // F5 lists the same entries again.
    m_pDlg->RefreshFileList();
    waitForRows({"a.txt", "c.txt", "e.txt"});

    // Entries of one sub-folder: that folder is the parent.
    m_pDlg->ListEntries({strRoot + "/sub/d.txt", strRoot + "/sub/e.txt"});
    // Awaited, since moving to the other folder is not finished when the call returns.
    QTRY_COMPARE(m_pDlg->SelectedFolder(), strRoot + "/sub");
    waitForRows({"d.txt", "e.txt"});

    // Dropped from a file manager: the same.
    QMimeData data;
    // The entries travel as file URLs. The data object lives on the stack and has to outlast both
    // events, which only point to it.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(strRoot + "/b.txt")),
                  QUrl::fromLocalFile(QString::fromStdString(strRoot + "/sub"))});
    QWidget* pViewport = m_pDlg->List()->viewport();
    const QPoint at = pViewport->rect().center();
    // A drop begins with the pointer entering; Qt drops only on a target that accepted this event.
    // Both go to the viewport, which receives the mouse and drag events of an item view.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pViewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pViewport, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(m_pDlg->SelectedFolder(), strRoot);
    // A dropped folder is listed as an entry itself, without its contents, and stands before the
    // files.
    waitForRows({"sub", "b.txt"});

    // Another folder chosen in the tree lists it whole again.
    m_pDlg->SelectFolder(strRoot + "/sub");
    QTRY_VERIFY(!m_pDlg->IsListingEntries());
    // Both files of the sub-folder appear, though neither was among the dropped entries.
    QTRY_COMPARE(Names(*m_pDlg->List()), QStringList({"d.txt", "e.txt"}));
}

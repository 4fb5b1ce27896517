/*
 * Checks how control ids are turned into names for assistive tools. A data table pins the name of
 * chosen controls, and a sweep over the dialog template demands that edits and drop-downs have
 * names that are filled and distinct. Two smaller tests pin the steps beneath: cleaning a caption
 * and finding the label of a control.
 */
#include "ui/mainwindow/accessiblenames.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgtemplate.h"

#include <QSet>
#include <QTest>

class CAccessibleNamesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two by the _data suffix and runs names() once for each row.
    void names_data();
    void names();
    void everyInputControlHasANameOfItsOwn();
    void accessKeysAreNotRead();
    void labelsOfInputControls();
};

void CAccessibleNamesTest::names_data()
{
    QTest::addColumn<int>("nId");
    QTest::addColumn<QString>("strName");
    QTest::newRow("edit/label-above") << IDC_REGEXP_MATCH << "Reg. Expr. (1): Match";
    QTest::newRow("edit/label-left") << IDC_REMOVE_FIRST_N << "Removals (5): First n chars";
    // The "to" label comes late in the template, after the check boxes below it.
    QTest::newRow("edit/label-later-in-template") << IDC_REMOVE_TO << "Removals (5): to";
    // The up-down shares the name of its edit. The uniqueness test allows this, as it looks at
    // edits and drop-downs only.
    QTest::newRow("updown/its-buddy") << IDC_REMOVE_FIRST_N_SPIN << "Removals (5): First n chars";
    // The label above names the drop-down list already.
    QTest::newRow("edit/label-taken") << IDC_FILENAME_FIXED << "Filename (2): Use a fixed filename";
    // Without a label, the panel's caption is the whole name.
    QTest::newRow("dropdown/no-label") << IDC_CASE << "Case (4)";
    QTest::newRow("checkbox/caption") << IDC_REGEXP_MATCH_CASE << "Match Case";
    QTest::newRow("button/access-key") << IDC_RENAME << "Rename";
    QTest::newRow("button/reset-panel") << IDC_REGEXP_RESET << "Reset Reg. Expr. (1)";
    QTest::newRow("group/caption") << IDC_REGEXP_GROUP << "Reg. Expr. (1)";
    // An id that no control has gives an empty name, not an error.
    QTest::newRow("unknown-id") << 4242 << "";
}

void CAccessibleNamesTest::names()
{
    QFETCH(int, nId);
    QFETCH(QString, strName);
    QCOMPARE(AccessibleName(nId), strName);
}

void CAccessibleNamesTest::everyInputControlHasANameOfItsOwn()
{
    QSet<QString> setNames;
    for (const CControlDef& def : DialogTemplate102())
    {
        if (def.m_nKind != EControlKind::Edit && def.m_nKind != EControlKind::DropDown)
            continue;
        const QString strName = AccessibleName(def.m_nId);
        QVERIFY2(!strName.isEmpty(), qPrintable(QString::number(def.m_nId)));
        QVERIFY2(!setNames.contains(strName), qPrintable(strName));
        setNames.insert(strName);
    }
}

void CAccessibleNamesTest::accessKeysAreNotRead()
{
    QCOMPARE(PlainCaption("Re&set"), QStringLiteral("Reset"));
    // A doubled ampersand stands for a real one and a single ampersand is dropped, so "Fish &&
    // &Chips" reads "Fish & Chips".
    QCOMPARE(PlainCaption("Fish && &Chips"), QStringLiteral("Fish & Chips"));
}

void CAccessibleNamesTest::labelsOfInputControls()
{
    // LabelFor() gives the id of the label, or 0 where there is none.
    QCOMPARE(LabelFor(IDC_REMOVE_TO), IDC_REMOVE_TO_LABEL);       // "to", on its line
    QCOMPARE(LabelFor(IDC_REGEXP_MATCH), IDC_REGEXP_MATCH_LABEL); // "Match", above it
    QCOMPARE(LabelFor(IDC_CASE), 0);                              // the Case panel has no label
    QCOMPARE(LabelFor(IDC_REGEXP_MATCH_CASE), 0);                 // a check box has its own caption
}

QTEST_GUILESS_MAIN(CAccessibleNamesTest)
#include "test_accessiblenames.moc"

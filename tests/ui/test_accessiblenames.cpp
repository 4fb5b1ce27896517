#include "ui/accessiblenames.h"
#include "ui/dlgtemplate.h"

#include <QSet>
#include <QTest>

class CAccessibleNamesTest : public QObject
{
    Q_OBJECT

private slots:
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
    QTest::newRow("edit/label-above") << 1010 << "Reg. Expr. (1): Match";
    QTest::newRow("edit/label-left") << 1035 << "Removals (5): First n chars";
    // The "to" label comes late in the template, after the check boxes below it.
    QTest::newRow("edit/label-later-in-template") << 1072 << "Removals (5): to";
    QTest::newRow("updown/its-buddy") << 1099 << "Removals (5): First n chars";
    // The label above names the drop-down list already.
    QTest::newRow("edit/label-taken") << 1019 << "Filename (2): Use a fixed filename";
    QTest::newRow("dropdown/no-label") << 1023 << "Case (4)";
    QTest::newRow("checkbox/caption") << 1061 << "Match Case";
    QTest::newRow("button/access-key") << 1060 << "Rename";
    QTest::newRow("button/reset-panel") << 1112 << "Reset Reg. Expr. (1)";
    QTest::newRow("group/caption") << 1008 << "Reg. Expr. (1)";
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
    QCOMPARE(PlainCaption("Fish && &Chips"), QStringLiteral("Fish & Chips"));
}

void CAccessibleNamesTest::labelsOfInputControls()
{
    QCOMPARE(LabelFor(1072), 1075); // "to", on its line
    QCOMPARE(LabelFor(1010), 1012); // "Match", above it
    QCOMPARE(LabelFor(1023), 0);    // the Case panel has no label
    QCOMPARE(LabelFor(1061), 0);    // a check box has its own caption
}

QTEST_GUILESS_MAIN(CAccessibleNamesTest)
#include "test_accessiblenames.moc"

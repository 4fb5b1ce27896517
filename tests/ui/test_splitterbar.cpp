/*
 * Drives the splitter bar between two plain widgets with made-up mouse and key events and checks
 * where bar and panes end up. A drag runs from press through moves to an end, by release, Escape
 * or the right button; the bar stays put until then, and one signal reports the new place. A bar
 * set at x leaves a gap of one pixel on either side: the tree ends at x - 1 and the list starts at
 * x + 6 + 1. The starting layout has no such gaps, which lets the tests tell an untouched layout
 * from an arranged one.
 */
#include "ui/mainwindow/splitterbar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// The upper part of the main window: tree, bar and list side by side.
struct CFixture
{
    // The tree's right edge stays at 200 whatever nTreeLeft is: 50 gives it a width of 150. The
    // bar covers 200 to 205 and the list runs from 206 to nWidth.
    explicit CFixture(int nTreeLeft = 0, int nWidth = 600)
    {
        parent.resize(nWidth, 300);
        tree.setGeometry(nTreeLeft, 0, 200 - nTreeLeft, 200);
        bar.setGeometry(200, 0, 6, 200);
        list.setGeometry(206, 0, nWidth - 206, 200);
        bar.AddLeftPane(&tree);
        bar.AddRightPane(&list);
    }

    void Mouse(QEvent::Type type, Qt::MouseButton button, int nX)
    {
        // A release reports no button held any more, as Qt does; the other events report the left
        // one held, even the right-button press, which comes in the middle of a drag.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(nX, 50), bar.mapToGlobal(QPointF(nX, 50)), button, buttons,
                          Qt::NoModifier);
        // Delivered at once, so a test can check the result on its next line.
        QCoreApplication::sendEvent(&bar, &event);
    }
    void Press(int nX) { Mouse(QEvent::MouseButtonPress, Qt::LeftButton, nX); }
    // A move has no button of its own in Qt; the held one travels in the button set.
    void Move(int nX) { Mouse(QEvent::MouseMove, Qt::NoButton, nX); }
    void Release(int nX) { Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, nX); }
    void Key(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &event);
    }

    // Must stay the first member. Members are destroyed in reverse order, so the children leave
    // the parent before it dies; otherwise its destructor would delete widgets that are not on the
    // heap.
    QWidget parent;
    QWidget tree {&parent};
    CSplitterBar bar {&parent};
    QWidget list {&parent};
};
} // namespace

class CSplitterBarTest : public QObject
{
    Q_OBJECT

private slots:
    void Drag_data();
    void Drag();
    void NoRoomNoDrag();
    void EscapeReachesTheBarThroughTheWindow();
    void RestoredPositionSurvivesResize();
};

void CSplitterBarTest::Drag_data()
{
    QTest::addColumn<int>("nTreeLeft");
    QTest::addColumn<QList<int>>("listMoves"); // mouse x in the bar; the press is at 3
    QTest::addColumn<QString>("strEnd");
    QTest::addColumn<int>("nLeft");
    // The bar ends at 200 plus the last mouse x less the 3 of the press: 33 gives 230, and in the
    // next row -47 gives 150.
    QTest::newRow("right") << 0 << QList<int> {13, 33} << "release" << 230;
    QTest::newRow("left") << 0 << QList<int> {-47} << "release" << 150;
    // The left limit is 10 right of the tree's left edge: 10 here, and 60 in the next row, where
    // the tree starts at 50.
    QTest::newRow("extreme-left/parent-edge") << 0 << QList<int> {-1000} << "release" << 10;
    QTest::newRow("extreme-left/tree-edge") << 50 << QList<int> {-1000} << "release" << 60;
    // The list's right edge is 600; 10 must remain beyond the bar, which is itself 6 wide, so its
    // left stops at 584.
    QTest::newRow("extreme-right/list-edge") << 0 << QList<int> {1000} << "release" << 600 - 10 - 6;
    QTest::newRow("there-and-back") << 0 << QList<int> {50, 3} << "release" << 200;
    QTest::newRow("press-release") << 0 << QList<int> {} << "release" << 200;
    // Escape ends the drag where it stands and does not undo it: 200 + 53 - 3 is 250.
    QTest::newRow("escape-keeps") << 0 << QList<int> {53} << "escape" << 250;
    QTest::newRow("right-button-ends") << 0 << QList<int> {23} << "right" << 220;
    QTest::newRow("other-keys-swallowed") << 0 << QList<int> {43} << "key-then-release" << 240;
}

void CSplitterBarTest::Drag()
{
    QFETCH(int, nTreeLeft);
    QFETCH(QList<int>, listMoves);
    QFETCH(QString, strEnd);
    QFETCH(int, nLeft);
    CFixture f(nTreeLeft);
    QSignalSpy spy(&f.bar, &CSplitterBar::SplitterMoved);
    f.Press(3);
    QVERIFY(f.bar.IsDragging());
    for (int nX : listMoves)
        f.Move(nX);
    QCOMPARE(f.bar.x(), 200); // nothing moves before the drag ends
    // The right button is pressed at x 0, yet the last move decides the end: 23 gives 220, where 0
    // would give 197.
    if (strEnd == "escape")
        f.Key(Qt::Key_Escape);
    else if (strEnd == "right")
        f.Mouse(QEvent::MouseButtonPress, Qt::RightButton, 0);
    else
    {
        if (strEnd == "key-then-release")
        {
            f.Key(Qt::Key_A);
            QVERIFY(f.bar.IsDragging());
        }
        // Releases where the last move was, or at the press point when there was none, so the
        // release adds no movement.
        f.Release(listMoves.isEmpty() ? 3 : listMoves.last());
    }
    QVERIFY(!f.bar.IsDragging());

    QCOMPARE(f.bar.GetSplitterLeft(), nLeft);
    // These rows end here because the checks below expect the gaps, which the starting layout
    // lacks: its list begins at 206, not 207.
    if (nLeft == 200)
    {
        QCOMPARE(spy.count(), 0); // nothing moved: nothing stored, nothing told
        QCOMPARE(f.tree.geometry().right(), 199);
        return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), nLeft);
    QCOMPARE(f.tree.x(), nTreeLeft);
    // For a bar at 230 the tree ends at 229 and the list runs from 237 to 600.
    QCOMPARE(f.tree.x() + f.tree.width(), nLeft - 1);
    QCOMPARE(f.list.x(), nLeft + 6 + 1);
    QCOMPARE(f.list.x() + f.list.width(), 600);
    QCOMPARE(f.tree.height(), 200);
}

void CSplitterBarTest::NoRoomNoDrag()
{
    // The left limit (tree edge + 205) lies right of the right one (list edge 212 - 10).
    CFixture f(0, 212);
    f.bar.m_nMinLeft = 205;
    QSignalSpy spy(&f.bar, &CSplitterBar::SplitterMoved);
    f.Press(3);
    QVERIFY(!f.bar.IsDragging());
    // Without an accepted press these must do nothing; as a drag they would ask for 147.
    f.Move(-50);
    f.Release(-50);
    QCOMPARE(f.bar.x(), 200);
    QCOMPARE(spy.count(), 0);
}

void CSplitterBarTest::EscapeReachesTheBarThroughTheWindow()
{
    CFixture f;
    QLineEdit edit(&f.parent); // holds the focus, as the panels' edits do
    edit.setGeometry(0, 250, 100, 20);
    f.parent.show();
    // The keys below go through the window and not straight to the bar, so the window must really
    // be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    edit.setFocus();
    QTest::mousePress(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(3, 50));
    QTest::mouseMove(&f.bar, QPoint(43, 50));
    // Sent to the window, where the edit holds the focus: a letter that slipped past the bar would
    // show up as its text.
    QTest::keyClick(f.parent.windowHandle(), Qt::Key_X);
    QTest::keyClick(f.parent.windowHandle(), Qt::Key_Escape);
    QVERIFY(!f.bar.IsDragging());
    QCOMPARE(f.bar.x(), 240);
    QVERIFY(edit.text().isEmpty()); // keys during the drag went nowhere else
    // The drag is over already, so this late release must not move the bar again from 240.
    QTest::mouseRelease(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(43, 50));
    QCOMPARE(f.bar.x(), 240);
}

void CSplitterBarTest::RestoredPositionSurvivesResize()
{
    CFixture f;
    QSignalSpy spy(&f.bar, &CSplitterBar::SplitterMoved);
    f.bar.SetSplitterLeft(-1); // no stored value: the template's place
    QCOMPARE(f.bar.x(), 200);
    QCOMPARE(spy.count(), 0);

    f.bar.SetSplitterLeft(150);
    // Setting a position in code signals like a drag does, and arranges the panes the same way.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 150);
    QCOMPARE(f.tree.width(), 149);
    QCOMPARE(f.list.x(), 157);

    // The window grows: the list's right edge follows it (the dialog's anchors), the
    // bar and the tree keep their places, and the drag's limit moves with the list.
    f.parent.resize(900, 400);
    // No layout manages these widgets, so the test does the resizing itself. The list starts at
    // 157 and gets 743, which ends it at 900.
    f.list.resize(900 - f.list.x(), 300);
    f.tree.resize(f.tree.width(), 300);
    f.bar.resize(f.bar.width(), 300);
    f.bar.ArrangePanes();
    QCOMPARE(f.bar.GetSplitterLeft(), 150);
    QCOMPARE(f.tree.width(), 149);
    QCOMPARE(f.list.x() + f.list.width(), 900);
    f.Press(3);
    f.Move(3000);
    f.Release(3000);
    // The limit is worked out from the list's present edge: 884 now, not the 584 of the first
    // width.
    QCOMPARE(f.bar.GetSplitterLeft(), 900 - 10 - 6);

    // A stored value outside the window is applied as it is.
    f.bar.SetSplitterLeft(2000);
    QCOMPARE(f.bar.x(), 2000);
    // The limits bind drags, not set values. The list would start far beyond its right edge, and
    // its width stops at 0.
    QCOMPARE(f.list.width(), 0);
}

QTEST_MAIN(CSplitterBarTest)
#include "test_splitterbar.moc"

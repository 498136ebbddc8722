// The keyboard hook: keys typed while it is set reach the main window's hook
// handler as message 3669 with their keystroke words, and go on as typed.
#include "Fm1.h"
#include "ProjectCommands.h"
#include "ShellTestSupport.h"
#include "Tastrel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class HookF1 : public TF1 {
public:
    std::vector<TKeyStroke> keys;
    void OnHookKey(TMessage& m) override
    {
        EXPECT_EQ(m.Msg, 3669u);
        keys.push_back({static_cast<int>(m.WParam), static_cast<std::uint32_t>(m.LParam)});
    }
};

// A window of the program with the keyboard focus, counting the keys it gets.
class KeyTarget : public QWidget {
public:
    int pressed = 0;
    KeyTarget()
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(100, 50);
        show();
    }
    void keyPressEvent(QKeyEvent*) override { ++pressed; }
};

class KeyHook : public ::testing::Test {
protected:
    OwnProgramFolder home;
    // A window of an earlier test may have left the filter set for itself (the survey page sets it).
    void SetUp() override { FreeHook(); }
    void TearDown() override
    {
        FreeHook();
        ResetProgramState();
    }
    // A key pressed and released at the target window, then the posted messages delivered.
    void Click(Qt::Key key)
    {
        QTest::keyClick(target.windowHandle(), key);
        QCoreApplication::processEvents();
    }
    HookF1 f;
    KeyTarget target;
};

TEST(KeyStrokes, TheTableGivesTheWordsTheHotKeysAccept)
{
    struct Case {
        int key;
        bool right, released, repeat;
        TKeyStroke stroke;
    };
    const Case cases[] = {
        {Qt::Key_Escape, false, false, false, {27, 0x00010001}},
        {Qt::Key_Space, false, true, false, {32, 0xC0390001}},
        {Qt::Key_Control, false, false, false, {17, 0x001D0001}},
        {Qt::Key_Control, true, false, false, {17, 0x011D0001}},
        {Qt::Key_Shift, false, false, false, {16, 0x002A0001}},
        {Qt::Key_Shift, true, false, false, {16, 0x00360001}},
        {Qt::Key_F5, false, false, false, {116, 0x003F0001}},
        {Qt::Key_F9, false, false, false, {120, 0x00430001}},
        {Qt::Key_F7, false, false, false, {118, 0x00410001}},
        {Qt::Key_F5, false, false, true, {116, 0x403F0001}},   // held down: the key was down before
        {Qt::Key_Escape, false, true, false, {27, 0xC0010001}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyStrokeOf(c.key, c.right, c.released, c.repeat), c.stroke) << c.key;
    EXPECT_FALSE(KeyStrokeOf(Qt::Key_A, false, false, false));
}

TEST_F(KeyHook, KeysReachTheHandlerOnlyWhileTheHookIsSet)
{
    Click(Qt::Key_Escape);
    EXPECT_TRUE(f.keys.empty());
    EXPECT_EQ(target.pressed, 1);
    target.pressed = 0;

    ASSERT_TRUE(SetHook(&f));
    Click(Qt::Key_Escape);
    Click(Qt::Key_Space);
    Click(Qt::Key_F5);
    Click(Qt::Key_A);  // no hot key: not posted
    const std::vector<TKeyStroke> expected = {{27, 0x00010001}, {27, 0xC0010001}, {32, 0x00390001},
                                              {32, 0xC0390001}, {116, 0x003F0001}, {116, 0xC03F0001}};
    EXPECT_EQ(f.keys, expected);
    EXPECT_EQ(target.pressed, 4) << "every key goes on to the window it was typed in";

    // A held key repeats with the previous-state bit.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(target.windowHandle(), &repeat);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.keys.back(), (TKeyStroke{116, 0x403F0001}));

    f.keys.clear();
    FreeHook();
    Click(Qt::Key_Escape);
    EXPECT_TRUE(f.keys.empty());
}

TEST_F(KeyHook, TheLongJobsLoadTheHookOnceAndUnloadingEndsTheJobState)
{
    EXPECT_TRUE(LoadKeyHook(f));
    EXPECT_TRUE(LoadKeyHook(f));  // set already
    HookJobState = 1;
    Click(Qt::Key_Escape);
    EXPECT_EQ(f.keys.size(), 2u) << "posted once per key event";
    UnloadKeyHook(f);
    EXPECT_EQ(HookJobState, 0);
    EXPECT_FALSE(HookSet());
    Click(Qt::Key_Escape);
    EXPECT_EQ(f.keys.size(), 2u);
    HookJobState = 2;
    UnloadKeyHook(f);  // without a hook it only ends the job state
    EXPECT_EQ(HookJobState, 0);
}

} // namespace

// What a screen reader is told of the program and how it drives it: the accessible tree of the
// real root, store and player, read through Qt's accessibility interfaces and over AT-SPI on the
// private session bus the test runs on, under Xvfb.
#include "app/app_state.h"
#include "app/player_state.h"
#include "app/source_actions.h"
#include "atspi_reader.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "interface_test_main.h"
#include "media_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <algorithm>
#include <QAccessible>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {

// How AT-SPI names the roles the screens use: what a reader says after a control's name.
QString atSpiRoleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("push button");
    case QAccessible::ListItem:
        return QStringLiteral("list item");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    case QAccessible::Heading:
        return QStringLiteral("heading");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::ComboBox:
        return QStringLiteral("combo box");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::Grouping:
        return QStringLiteral("panel");
    default:
        return QString();
    }
}

// The objects of the tree that are shown, depth first; what is hidden is left out with all it holds.
void collectShown(QAccessibleInterface* node, QList<QAccessibleInterface*>& into)
{
    if (!node || !node->isValid() || node->state().invisible) {
        return;
    }
    into.append(node);
    for (int i = 0; i < node->childCount(); ++i) {
        collectShown(node->child(i), into);
    }
}

// Scrolls the item's page, as a person would, until the item is in view: readers over AT-SPI are
// told only of what the window shows.
void bringIntoView(QQuickItem* item)
{
    for (QQuickItem* page = item->parentItem(); page; page = page->parentItem()) {
        if (!page->inherits("QQuickFlickable")) {
            continue;
        }
        const qreal centre = item->mapToItem(page, QPointF(0, item->height() / 2)).y();
        if (centre >= 0 && centre <= page->height()) {
            continue;
        }
        const qreal top =
            std::clamp(page->property("contentY").toDouble() + centre - page->height() / 2, 0.0,
                       std::max(0.0, page->property("contentHeight").toDouble() - page->height()));
        page->setProperty("contentY", top);
    }
}

// Focus events as the window sends them, while the test listens.
QList<QAccessibleInterface*> focusEvents;
void recordFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->accessibleInterface()) {
        focusEvents.append(event->accessibleInterface());
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screensNameTheirParts_data();
    void screensNameTheirParts();
    void guideBlocksNameChannelTimesAndTitle();
    void favouriteStarIsPressedByName();
    void arrowsMoveTheFocusedRow();

private:
    QList<QAccessibleInterface*> shown() const;
    QAccessibleInterface* find(QAccessible::Role role, const QString& name) const;
    QAccessibleInterface* findMatching(QAccessible::Role role, const QRegularExpression& name) const;
    bool isFocused(QAccessible::Role role, const QString& name) const;
    // Waits for the object to be shown; null once eventTimeout has passed.
    QAccessibleInterface* waitFor(QAccessible::Role role, const QString& name) const;
    // Says what a reader is told of the shown objects, one warning each, when one is missing.
    void describe() const;
    bool shownOrDescribed(QAccessible::Role role, const QString& name) const;
    // Presses the shown object as a screen reader does, through its press action.
    bool press(QAccessible::Role role, const QString& name);
    bool showScreen(const QString& screen);
    bool readOverAtSpi(const QString& roleName, const QString& name);

    MediaFixtures fixtures_;
    HttpTestServer server_;
    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
    AtSpiReader reader_;
    QString screen_ = QStringLiteral("first run");
};

void TestAccessibility::initTestCase()
{
    // A reader asking for the accessibility bus starts it; the program then registers there.
    QVERIFY(reader_.connect());
    server_.serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 800);
    QVERIFY(reader_.waitForApplication(QStringLiteral("Corvina")));
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::cleanupTestCase()
{
    app_.reset();
}

void TestAccessibility::screensNameTheirParts_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    const QString firstRun = QStringLiteral("first run");
    QTest::newRow("first run: the brand") << firstRun << QAccessible::StaticText << "Corvina";
    QTest::newRow("first run: the welcome") << firstRun << QAccessible::StaticText << "No sources yet";
    QTest::newRow("first run: the hint")
        << firstRun << QAccessible::StaticText << "Add an M3U playlist from a URL or a file to get started";
    QTest::newRow("first run: adding") << firstRun << QAccessible::Button << "Add source";
    QTest::newRow("first run: importing") << firstRun << QAccessible::Button << "Import list";
    QTest::newRow("first run: language") << firstRun << QAccessible::Button << "Language";
    QTest::newRow("first run: window") << firstRun << QAccessible::Button << "Close";

    const QString live = QStringLiteral("live");
    QTest::newRow("live: channel with a programme")
        << live << QAccessible::ListItem << "12, BBC One, now: Morning";
    QTest::newRow("live: channel with its group") << live << QAccessible::ListItem << "13, Sport Two, Sport";
    QTest::newRow("live: channel that plays") << live << QAccessible::ListItem << "Clip, Films, playing";
    QTest::newRow("live: the star of one row") << live << QAccessible::Button << "Add BBC One to favorites";
    QTest::newRow("live: the star of another") << live << QAccessible::Button << "Add Sport Two to favorites";
    QTest::newRow("live: channel list") << live << QAccessible::List << "Channels";
    QTest::newRow("live: its heading") << live << QAccessible::Heading << "Channels";
    QTest::newRow("live: its count") << live << QAccessible::StaticText << "3 channels";
    QTest::newRow("live: search") << live << QAccessible::EditableText << "Search channels…";
    QTest::newRow("live: groups") << live << QAccessible::List << "Groups";
    QTest::newRow("live: all channels") << live << QAccessible::ListItem << "All channels, 3 channels";
    QTest::newRow("live: favourites") << live << QAccessible::ListItem << "Favorites";
    QTest::newRow("live: a group") << live << QAccessible::ListItem << "News, 1 channel";
    QTest::newRow("live: the groups' heading") << live << QAccessible::Heading << "Categories";
    QTest::newRow("live: the groups' count") << live << QAccessible::StaticText << "3 groups";
    QTest::newRow("live: now playing") << live << QAccessible::Grouping << "Now playing";
    QTest::newRow("live: what plays") << live << QAccessible::StaticText << "Clip";
    QTest::newRow("live: how it plays") << live << QAccessible::StaticText << "Playing";
    QTest::newRow("live: source selector") << live << QAccessible::Button << "Sources";
    QTest::newRow("live: guide") << live << QAccessible::Button << "Program guide";

    const QString sources = QStringLiteral("sources");
    QTest::newRow("sources: title") << sources << QAccessible::StaticText << "Manage sources";
    QTest::newRow("sources: back") << sources << QAccessible::Button << "Back";
    QTest::newRow("sources: heading") << sources << QAccessible::Heading << "Sources";
    QTest::newRow("sources: count") << sources << QAccessible::StaticText << "1 source";
    QTest::newRow("sources: the card") << sources << QAccessible::ListItem << "Home, the source shown";
    QTest::newRow("sources: its channels") << sources << QAccessible::StaticText << "3 channels";
    QTest::newRow("sources: refresh") << sources << QAccessible::Button << "Refresh Home";
    QTest::newRow("sources: edit") << sources << QAccessible::Button << "Edit Home";
    QTest::newRow("sources: hide") << sources << QAccessible::Button << "Hide Home";
    QTest::newRow("sources: delete") << sources << QAccessible::Button << "Delete Home";
    QTest::newRow("sources: guide address")
        << sources << QAccessible::EditableText << "Address of a program guide";
    QTest::newRow("sources: guide from the playlist")
        << sources << QAccessible::StaticText << "from playlist";

    const QString settings = QStringLiteral("settings");
    QTest::newRow("settings: title") << settings << QAccessible::StaticText << "Settings";
    QTest::newRow("settings: a section") << settings << QAccessible::Heading << "General";
    QTest::newRow("settings: the last section") << settings << QAccessible::Heading << "Data";
    QTest::newRow("settings: language") << settings << QAccessible::ComboBox << "Interface language";
    QTest::newRow("settings: a switch") << settings << QAccessible::CheckBox << "Low-power look";
    QTest::newRow("settings: another switch")
        << settings << QAccessible::CheckBox << "Show hidden sources, groups and channels";
    QTest::newRow("settings: subtitle language")
        << settings << QAccessible::ComboBox << "Turn on automatically in";
    QTest::newRow("settings: subtitle size") << settings << QAccessible::Slider << "Size";
    QTest::newRow("settings: data folder") << settings << QAccessible::EditableText << "Data folder";
    QTest::newRow("settings: its note")
        << settings << QAccessible::StaticText
        << "Sources, favorites, settings and the program guide are kept here.";

    const QString guide = QStringLiteral("guide");
    QTest::newRow("guide: title") << guide << QAccessible::StaticText << "Program guide";
    QTest::newRow("guide: its count") << guide << QAccessible::StaticText << "1 channel";
    QTest::newRow("guide: the filter") << guide << QAccessible::CheckBox << "Only channels with a guide";
    QTest::newRow("guide: a channel") << guide << QAccessible::Button << "BBC One";
}

void TestAccessibility::screensNameTheirParts()
{
    QFETCH(QString, screen);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    QVERIFY(showScreen(screen));
    QVERIFY(shownOrDescribed(role, name));
    QAccessibleInterface* node = find(role, name);
    QVERIFY(node);
    bringIntoView(qobject_cast<QQuickItem*>(node->object()));
    QVERIFY(readOverAtSpi(atSpiRoleName(role), name));
}

void TestAccessibility::guideBlocksNameChannelTimesAndTitle()
{
    QVERIFY(showScreen(QStringLiteral("guide")));
    // The times are those of the clock the guide was made at.
    static const QRegularExpression running(
        QStringLiteral("^BBC One, \\d\\d:\\d\\d–\\d\\d:\\d\\d, Morning$"));
    QAccessibleInterface* block = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((block = findMatching(QAccessible::Button, running)), eventTimeout);
    QVERIFY(block->actionInterface());
    // Pressing it shows the programme's details, as a tap does: a dialog named by the title.
    block->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QRegularExpression details(QStringLiteral("Morning"));
    QTRY_VERIFY_WITH_TIMEOUT(findMatching(QAccessible::Dialog, details), eventTimeout);
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findMatching(QAccessible::Dialog, details), eventTimeout);
}

void TestAccessibility::favouriteStarIsPressedByName()
{
    QVERIFY(showScreen(QStringLiteral("live")));
    QVERIFY(press(QAccessible::Button, QStringLiteral("Add BBC One to favorites")));

    // The row says so, and its star now takes the channel out again.
    QVERIFY(shownOrDescribed(QAccessible::ListItem, QStringLiteral("12, BBC One, now: Morning, favorite")));
    QVERIFY(find(QAccessible::Button, QStringLiteral("Remove BBC One from favorites")));
    QVERIFY(!find(QAccessible::Button, QStringLiteral("Add BBC One to favorites")));
    // The list shown stays the chosen one.
    QAccessibleInterface* all = find(QAccessible::ListItem, QStringLiteral("All channels, 3 channels"));
    QVERIFY(all && all->state().selected);
    QVERIFY(
        readOverAtSpi(QStringLiteral("list item"), QStringLiteral("12, BBC One, now: Morning, favorite")));
}

void TestAccessibility::arrowsMoveTheFocusedRow()
{
    QVERIFY(showScreen(QStringLiteral("live")));
    QVERIFY(keepActive(*view_));
    // A reader moves the keyboard to the playing row, at the top of the list.
    QAccessibleInterface* playing = waitFor(QAccessible::ListItem, QStringLiteral("Clip, Films, playing"));
    QVERIFY(playing && playing->actionInterface());
    playing->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY_WITH_TIMEOUT(isFocused(QAccessible::ListItem, QStringLiteral("Clip, Films, playing")),
                             eventTimeout);

    focusEvents.clear();
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(recordFocus);
    // The window's own handler again afterwards, whatever the outcome: it tells the AT-SPI bus.
    const auto restore = qScopeGuard([before] { QAccessible::installUpdateHandler(before); });
    const QStringList expected{QStringLiteral("12, BBC One, now: Morning, favorite"),
                               QStringLiteral("13, Sport Two, Sport"),
                               QStringLiteral("12, BBC One, now: Morning, favorite")};
    const QList<Qt::Key> keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QTest::keyClick(view_, keys.at(i));
        // Each move is a focus change to the row arrived at, named as it is read.
        QTRY_COMPARE_WITH_TIMEOUT(focusEvents.size(), i + 1, eventTimeout);
        QAccessibleInterface* row = focusEvents.at(i);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), expected.at(i));
        QVERIFY(row->state().focused);
    }

    // A reader over AT-SPI finds the focus on that row alone.
    const QList<AtSpiReader::Object> objects = reader_.visibleObjects();
    QStringList focusedRows;
    for (const AtSpiReader::Object& object : objects) {
        if (object.roleName == QLatin1String("list item") && object.focused) {
            focusedRows.append(object.name);
        }
    }
    QCOMPARE(focusedRows, QStringList{expected.last()});
}

QList<QAccessibleInterface*> TestAccessibility::shown() const
{
    QList<QAccessibleInterface*> nodes;
    collectShown(QAccessible::queryAccessibleInterface(view_), nodes);
    return nodes;
}

QAccessibleInterface* TestAccessibility::find(QAccessible::Role role, const QString& name) const
{
    for (QAccessibleInterface* node : shown()) {
        if (node->role() == role && node->text(QAccessible::Name) == name) {
            return node;
        }
    }
    return nullptr;
}

QAccessibleInterface* TestAccessibility::findMatching(QAccessible::Role role,
                                                      const QRegularExpression& name) const
{
    for (QAccessibleInterface* node : shown()) {
        if (node->role() == role && name.match(node->text(QAccessible::Name)).hasMatch()) {
            return node;
        }
    }
    return nullptr;
}

bool TestAccessibility::isFocused(QAccessible::Role role, const QString& name) const
{
    QAccessibleInterface* node = find(role, name);
    return node && node->state().focused;
}

QAccessibleInterface* TestAccessibility::waitFor(QAccessible::Role role, const QString& name) const
{
    QAccessibleInterface* found = nullptr;
    return QTest::qWaitFor([&] { return (found = find(role, name)) != nullptr; }, eventTimeout) ? found
                                                                                                : nullptr;
}

void TestAccessibility::describe() const
{
    qWarning("Shown:");
    for (QAccessibleInterface* node : shown()) {
        const QString role = atSpiRoleName(node->role());
        qWarning().noquote() << (role.isEmpty() ? QString::number(node->role(), 16) : role)
                             << node->text(QAccessible::Name);
    }
}

bool TestAccessibility::shownOrDescribed(QAccessible::Role role, const QString& name) const
{
    if (waitFor(role, name)) {
        return true;
    }
    describe();
    return false;
}

bool TestAccessibility::press(QAccessible::Role role, const QString& name)
{
    QAccessibleInterface* node = waitFor(role, name);
    if (!node || !node->actionInterface()) {
        return false;
    }
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Brings the screen up the way a reader's user would, pressing controls by their names: the first
// run adds a source and plays its clip, the other screens are opened from the live screen.
bool TestAccessibility::showScreen(const QString& screen)
{
    if (screen == screen_) {
        return true;
    }
    if (screen_ == QLatin1String("first run")) {
        // A source whose guide runs a programme on its first numbered channel now.
        QFile playlist(playlists_.filePath(QStringLiteral("home.m3u")));
        if (!playlist.open(QIODevice::WriteOnly)) {
            return false;
        }
        playlist.write("#EXTM3U url-tvg=\"" + server_.url(QStringLiteral("/guide.xml")).toUtf8() +
                       "\"\n#EXTINF:-1 group-title=\"Films\",Clip\n" +
                       QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toEncoded() +
                       "\n#EXTINF:-1 tvg-id=\"news.tv\" tvg-chno=\"12\" group-title=\"News\",BBC One\n"
                       "http://127.0.0.1:9/1.ts\n"
                       "#EXTINF:-1 tvg-chno=\"13\" group-title=\"Sport\",Sport Two\n"
                       "http://127.0.0.1:9/2.ts\n");
        playlist.close();
        waitForTask(app_->state()->sourceActions().add(playlist.fileName(), QStringLiteral("Home"),
                                                       SourceType::file));
        if (!press(QAccessible::ListItem, QStringLiteral("Clip, Films")) ||
            !waitFor(QAccessible::StaticText, QStringLiteral("Playing"))) {
            return false;
        }
        // Held where it is: the clip would end within seconds, and what the screen says with it.
        waitForTask(app_->playerState()->player().pause());
        screen_ = QStringLiteral("live");
    }
    if (screen_ != QLatin1String("live") && !press(QAccessible::Button, QStringLiteral("Back"))) {
        return false;
    }
    screen_ = QStringLiteral("live");
    if (screen == QLatin1String("sources")) {
        if (!press(QAccessible::Button, QStringLiteral("Manage sources"))) {
            return false;
        }
    } else if (screen == QLatin1String("guide")) {
        if (!press(QAccessible::Button, QStringLiteral("Program guide"))) {
            return false;
        }
    } else if (screen == QLatin1String("settings")) {
        if (!press(QAccessible::Button, QStringLiteral("Menu")) ||
            !press(QAccessible::MenuItem, QStringLiteral("Settings"))) {
            return false;
        }
    } else if (screen != QLatin1String("live")) {
        return false;
    }
    screen_ = screen;
    return QTest::qWaitFor([&] { return findShown(*view_, screen + QStringLiteral("Screen")) != nullptr; },
                           eventTimeout);
}

// Whether a reader over AT-SPI finds a visible object of that role and name; the tree is read again
// until it does, as what the program shows may still be settling.
bool TestAccessibility::readOverAtSpi(const QString& roleName, const QString& name)
{
    QList<AtSpiReader::Object> objects;
    const bool found = QTest::qWaitFor(
        [&] {
            objects = reader_.visibleObjects();
            return std::any_of(objects.cbegin(), objects.cend(), [&](const AtSpiReader::Object& object) {
                return object.roleName == roleName && object.name == name;
            });
        },
        eventTimeout);
    if (!found) {
        qWarning().noquote() << "Over AT-SPI, visible:";
        for (const AtSpiReader::Object& object : objects) {
            qWarning().noquote() << object.roleName << object.name;
        }
    }
    return found;
}

int main(int argc, char** argv)
{
    // Qt then registers with the accessibility bus whether or not a screen reader runs.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return interfaceTestMain<TestAccessibility>(argc, argv);
}

#include "tst_accessibility.moc"

// Components: ownership, free notification and the loading protocol.
#include "Component.h"
#include "TestFixture.h"

#include <QTest>

using namespace tintora;

namespace {
// Checks how a tree of components frees itself, tells others of a removal and leaves the loading
// state. A probe class overrides the virtual hooks and records what reaches it: destructor and
// Loaded calls go to one shared log, so their order across objects can be compared, while
// notifications stay in the probe that got them. The log outlives the probes and is emptied before
// each test.
std::vector<std::string> gLog;

class TProbe : public TComponent
{
public:
    TProbe(TComponent *owner, std::string name) : TComponent(owner)
    {
        SetName(std::move(name));
        // Read in the constructor, so it shows the state the owner has already handed on, not one
        // set later.
        loadingAtCreation = ComponentState() & csLoading;
    }
    ~TProbe() override { gLog.push_back("free " + Name()); }
    bool loadingAtCreation = false;
    // Starts true so that a Loaded that never ran fails the checks for false.
    bool loadingInLoaded = true;
    std::vector<std::pair<std::string, TOperation>> notes;

protected:
    void Loaded() override
    {
        loadingInLoaded = ComponentState() & csLoading;
        gLog.push_back("loaded " + Name());
    }
    // Keeps the name, not the pointer: the component may be gone when the test reads the note.
    void Notification(TComponent *c, TOperation op) override { notes.emplace_back(c->Name(), op); }
};
} // namespace

class TestComponents : public QObject
{
    Q_OBJECT
private slots:
    void init() { gLog.clear(); }

    // Each probe logs from its own destructor, before its owned components go.
    void ownerFreesInReverseCreationOrder()
    {
        auto *root = new TProbe(nullptr, "root");
        new TProbe(root, "a");
        auto *b = new TProbe(root, "b");
        new TProbe(b, "b1");
        QCOMPARE(root->ComponentCount(), 2);
        QCOMPARE(root->FindComponent("b"), b);
        root->Free();
        // Root logs first, then its list is freed from the end: b, which takes b1 with it, then a.
        QCOMPARE(gLog, (std::vector<std::string>{"free root", "free b", "free b1", "free a"}));
    }

    void freeingAChildTellsTheOwnerAndLeavesTheList()
    {
        TProbe root(nullptr, "root");
        auto *a = new TProbe(&root, "a");
        // Drops whatever the creation of a left, so the one note counted below comes from Free.
        root.notes.clear();
        a->Free();
        QCOMPARE(root.ComponentCount(), 0);
        QCOMPARE(root.notes.size(), size_t(1));
        QCOMPARE(root.notes[0].first, std::string("a"));
        QVERIFY(root.notes[0].second == TOperation::opRemove);
    }

    void freeNotificationBothWays()
    {
        auto *watcher = new TProbe(nullptr, "watcher");
        auto *other = new TProbe(nullptr, "other");
        watcher->FreeNotification(other);
        other->Free();
        QCOMPARE(watcher->notes.size(), size_t(1));
        QCOMPARE(watcher->notes[0].first, std::string("other"));
        // The link is gone: freeing the watcher now must not touch the freed component.
        watcher->Free();

        auto *a = new TProbe(nullptr, "a");
        auto *b = new TProbe(nullptr, "b");
        a->FreeNotification(b);
        a->RemoveFreeNotification(b);
        b->Free();
        QVERIFY(a->notes.empty());
        a->Free();
    }

    void loadingProtocol()
    {
        TProbe root(nullptr, "root");
        // Must come before the children are made, since they take the loading state at creation.
        root.SetLoading(true);
        auto *a = new TProbe(&root, "a");
        auto *b = new TProbe(&root, "b");
        QVERIFY(a->loadingAtCreation);
        QVERIFY(b->loadingAtCreation);
        root.LoadedTree();
        // Every flag is clear before the first Loaded runs, and Loaded runs in creation order.
        QVERIFY(!a->loadingInLoaded);
        QVERIFY(!b->loadingInLoaded);
        QCOMPARE(gLog, (std::vector<std::string>{"loaded root", "loaded a", "loaded b"}));
        auto *later = new TProbe(&root, "later");
        QVERIFY(!later->loadingAtCreation);
    }
};

TINTORA_TEST_APPLESS_MAIN(TestComponents)

#include "tst_components.moc"

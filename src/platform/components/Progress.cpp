#include "Progress.h"

#include "boxes_p.h"
#include "qttypes_p.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace tintora {

namespace {

// The bar's scale: the toolkit's bar counts in int, a task's total may not fit one.
constexpr int kBarSteps = 1000;

} // namespace

struct TProgressBox::Impl
{
    QString caption, text, cancelCaption;
    int showAfterMs = 0;
    QElapsedTimer clock;
    qint64 nextLook = 0;
    std::unique_ptr<QProgressDialog> box;
    bool cancelled = false;

    void show()
    {
        box = std::make_unique<QProgressDialog>(text, cancelCaption, 0, kBarSteps,
                                                QApplication::activeWindow());
        box->setWindowTitle(caption);
        box->setWindowModality(Qt::ApplicationModal);
        // The box stays up until the task is over, whatever the bar says, and shows when this
        // object says so, not by the toolkit's own estimate.
        box->setAutoReset(false);
        box->setAutoClose(false);
        box->setMinimumDuration(0);
        // The cancel button and Escape cancel, and so does closing the box (each ends here).
        QObject::connect(box.get(), &QProgressDialog::canceled, [this] { cancelled = true; });
        QObject::connect(box.get(), &QDialog::rejected, [this] { cancelled = true; });
        AnnounceWhenShown(box.get(), "progress shown");
        box->show();
    }
};

TProgressBox::TProgressBox(const std::string &caption, const std::string &text,
                           const std::string &cancelCaption, int showAfterMs)
    : d(std::make_unique<Impl>())
{
    d->caption = ToQ(caption);
    d->text = ToQ(text);
    d->cancelCaption = ToQ(cancelCaption);
    d->showAfterMs = showAfterMs;
    d->clock.start();
}

TProgressBox::~TProgressBox() = default;

bool TProgressBox::Cancelled() const
{
    return d->cancelled;
}

bool TProgressBox::Shown() const
{
    return d->box != nullptr;
}

bool TProgressBox::Step(std::uint64_t done, std::uint64_t total)
{
    if (d->cancelled) return false;
    const qint64 now = d->clock.elapsed();
    if (now < d->nextLook) return true;
    d->nextLook = now + LookEveryMs;
    // Until the box shows no event is handled: the program's windows would take input in the
    // middle of the task.
    if (!d->box) {
        if (now < d->showAfterMs) return true;
        d->show();
    }
    const double part = total ? static_cast<double>(std::min(done, total)) / total : 0.0;
    d->box->setValue(static_cast<int>(part * kBarSteps));
    QCoreApplication::processEvents();
    return !d->cancelled;
}

} // namespace tintora

#pragma once

#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "framework/runner/Runner.h"
#include "platform/system/AppVersion.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/WallClock.h"
#include "services/dialogs/MessageDialog.h"
#include "services/dialogs/Pool.h"
#include "services/rateme/RateMe.h"
#include "services/rateme/RateMeConfig.h"
#include "services/rateme/RateMeData.h"
#include "views/core/ViewBridge.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What a routine that runs the prompt to its end saw when it went on.
struct PromptEnd {
    bool ended = false;
    // The views still open at that moment, by name.
    std::string openViews;
};

// Runs the prompt to its end, as the result flow does, then notes what was open.
inline Routine AppearThenNote(std::shared_ptr<PromptEnd> end)
{
    Routine prompt = RateMe::Appear();
    co_await prompt;
    end->ended = true;
    for (const ViewBuilderPtr& builder : Views::Bridge()->GetBuilders())
        end->openViews += builder->fullName.toStdString() + ' ';
}

// The shipped game booted in the test process up to its records, stamped by
// the rate-me boot step at version 1.2.0 a moment ago (so the prompt is not
// due); links the game opens are caught instead of reaching the system.
class RateMePromptTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        AppVersion::SetText(QStringLiteral("1.2.0"));
        WallClock::Set(QDateTime(QDate(2026, 3, 1), QTime(10, 30, 0)));
        LoadRecords();
        RunBootTask(QStringLiteral("RateMe"));
        CatchLinks(true);
    }

    void TearDown() override
    {
        UrlOpener::SetHandler({});
        WallClock::Reset();
        AppVersion::ResetText();
        ShippedGameTest::TearDown();
    }

    // Links handed to the system from now on; each opens when `opens`.
    void CatchLinks(bool opens)
    {
        UrlOpener::SetHandler([this, opens](const QUrl& url) {
            links.push_back(url.toString(QUrl::FullyEncoded).toStdString());
            return opens;
        });
    }

    // Starts the prompt on the runner, as the result flow would.
    std::shared_ptr<PromptEnd> StartPrompt()
    {
        auto end = std::make_shared<PromptEnd>();
        Runner::StartRoutine(AppearThenNote(end));
        return end;
    }

    // The newest open view named `fullName` once it has appeared and been laid
    // out; nothing if it does not appear within a few seconds.
    template <class T>
    T* Appeared(const char* fullName)
    {
        ViewBuilderPtr found;
        const bool shown = StepUntil([&] {
            found = nullptr;
            for (const ViewBuilderPtr& builder : Views::Bridge()->GetBuilders())
                if (builder->fullName == QString::fromUtf8(fullName))
                    found = builder;
            return found && found->view && !found->adding.IsRunning();
        });
        if (!shown)
            return nullptr;
        // Twice: a row laid out changes the size of the column around it.
        LayOut(found->view);
        LayOut(found->view);
        return qobject_cast<T*>(found->view.data());
    }

    MessageDialog* AppearedMessage() { return Appeared<MessageDialog>(MessageDialog::kViewName); }

    // How many views named `fullName` are open.
    static int OpenCount(const char* fullName)
    {
        const std::vector<ViewBuilderPtr> builders = Views::Bridge()->GetBuilders();
        return int(std::count_if(builders.begin(), builders.end(),
            [&](const ViewBuilderPtr& builder) { return builder->fullName == QString::fromUtf8(fullName); }));
    }

    // The positioners' pass the window runs before it draws a frame, which a
    // test window never does; innermost first, as sizes flow outwards.
    static void LayOut(QQuickItem* item)
    {
        for (QQuickItem* child : item->childItems())
            LayOut(child);
        item->ensurePolished();
    }

    static QQuickItem* Named(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = Named(child, name))
                return found;
        return nullptr;
    }

    static QString Text(QQuickItem* root, const char* name)
    {
        QQuickItem* label = Named(root, QString::fromUtf8(name));
        return label ? label->property("text").toString() : QStringLiteral("<none>");
    }

    // The shown texts under `root` that are cut short for want of room, each
    // followed by "; ": a configured text too long for its button shows here.
    static std::string CutShort(QQuickItem* root)
    {
        std::string cut;
        if (root->isVisible() && root->property("truncated").toBool())
            cut += root->property("text").toString().toStdString() + "; ";
        for (QQuickItem* child : root->childItems())
            cut += CutShort(child);
        return cut;
    }

    // The dialog's buttons as shown, in order, with the pool (colour) each came
    // from ("No/RedPool | Yes/BluePool").
    static std::string Buttons(MessageDialog* dialog)
    {
        QStringList shown;
        for (QQuickItem* item : Named(dialog, QStringLiteral("Buttons"))->childItems()) {
            if (!item->isVisible())
                continue;
            QString pool;
            for (const char* name : {"GrayPool", "RedPool", "BluePool"}) {
                const auto* owner = qobject_cast<Pool*>(Named(dialog, QString::fromUtf8(name)));
                if (std::find(owner->Actives().begin(), owner->Actives().end(), item) != owner->Actives().end())
                    pool = QString::fromUtf8(name);
            }
            shown << Text(item, "Label") + u'/' + pool;
        }
        return shown.join(QStringLiteral(" | ")).toStdString();
    }

    // The shown button of the message dialog labelled `text`.
    static QQuickItem* ButtonLabelled(MessageDialog* dialog, const QString& text)
    {
        for (QQuickItem* item : Named(dialog, QStringLiteral("Buttons"))->childItems())
            if (item->isVisible() && Text(item, "Label") == text)
                return Named(item, QStringLiteral("Button"));
        return nullptr;
    }

    // A finger tap on the middle of the item, as the player sees it now.
    void Tap(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        finger->Click(item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)));
    }

    void Tap(MessageDialog* dialog, const QString& text)
    {
        QQuickItem* button = ButtonLabelled(dialog, text);
        ASSERT_NE(button, nullptr) << "no button " << text.toStdString();
        Tap(button);
    }

    void PressBack() { TapKey(QuickWindow(), Qt::Key_Escape); }

    // The rate-me record as it is on disk now.
    QJsonObject RecordOnDisk() const
    {
        return QJsonDocument::fromJson(ReadAll(DataFolder() + QStringLiteral("/Data/Meridian_RateMeData.json")))
            .object();
    }

    static RateMeData& Data() { return *Database::Find<RateMeData>(); }
    static RateMeConfig& Config() { return *Database::Find<RateMeConfig>(); }

    // Each as the system would get it, fully encoded.
    std::vector<std::string> links;
};

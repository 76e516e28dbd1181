// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// A factor that had to fall back to 1 is told in the main window's title for
// ten seconds, for whoever started the program from a menu or a launcher
// action and sees no standard error. The ten seconds are turned by hand.
#include <gtest/gtest.h>

#include "app/scale_notice.h"
#include "windows_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

using velunor::ScaleFallback;

class ScaleNotice : public WindowsTest {};

TEST_F(ScaleNotice, TitleTellsTheFactorForTenSecondsThenReadsVelunorAgain)
{
    ASSERT_EQ(main->windowTitle(), QStringLiteral("Velunor"));
    const QPointer<velunor::ScaleNotice> notice = velunor::showScaleNotice(*main, ScaleFallback{2, 1});
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — zvětšení ×2 se na obrazovku nevejde"));
    EXPECT_EQ(notice->interval(), 10000);
    // The ten seconds run from when the window is shown.
    EXPECT_FALSE(notice->running());
    main->show();
    EXPECT_TRUE(notice->running());

    notice->end();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(notice, nullptr) << "the notice stays behind";
}

TEST_F(ScaleNotice, AFractionalFactorIsWrittenWithADecimalComma)
{
    ASSERT_NE(velunor::showScaleNotice(*main, ScaleFallback{2.5, 1}), nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — zvětšení ×2,5 se na obrazovku nevejde"));
}

// A factor lowered to another above 1 shows itself; one below 1 was no
// request for a larger window; nothing to tell without a fallback.
TEST_F(ScaleNotice, NothingToTellUnlessARequestedFactorFellBackToOne)
{
    for (const std::optional<ScaleFallback>& fallback :
         {std::optional<ScaleFallback>(), std::optional(ScaleFallback{3, 2}), std::optional(ScaleFallback{1e-300, 1}),
          std::optional(ScaleFallback{0.5, 1})}) {
        EXPECT_EQ(velunor::showScaleNotice(*main, fallback), nullptr);
        EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor"));
    }
}

}  // namespace

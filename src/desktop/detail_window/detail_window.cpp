// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "detail_window/detail_window.h"

#include "core/artwork/palette.h"

TForm2* Form2 = nullptr;

namespace {

// The primary electron speeds up on the lower bend; the hole on the gentle
// part of the valence-band edge.
constexpr int ElectronFastFrom = 158;
constexpr int HoleFastFrom = 92;

// While the primary electron passes the creation point, the new pair is held
// there: the new electron below the valence-band edge, the hole beside it.
constexpr int CreationFirst = 123;
constexpr int CreationLast = 125;
constexpr QPoint NewElectronCreated{118, 238};
constexpr QPoint HoleCreated{114, 232};

// When the primary electron reaches the arrow's tip the new electron jumps up
// to it; the primary electron then pulls at least a sprite's width ahead.
constexpr int LiftAt = 126;
constexpr int LiftTo = 124;
constexpr int Separation = 12;

constexpr int WrapAfter = 190;
constexpr int WrapTo = 55;

constexpr int ArrowFirst = 124;
constexpr int ArrowLast = 127;

}  // namespace

TForm2::TForm2()
{
    Form2 = this;
    setCaption(QStringLiteral("Detail"));
    setColour(QColor::fromRgb(velunor::artwork::colour::White));
    controls::buildControls(*this, description());
    setResizable(false);
    setNoMaximise();
    setDesignedPlace(189, 87);

    OnShow = [this] { Form2Show(); };
    OnClose = [this] { Form2Close(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::Form2Show()
{
    Image1->setLeft(60);
    Image4->setLeft(200);
    Image5->setLeft(-60);
    PlaceDetailCarriers();
    // A window closed while the arrow flashed must not open with it showing.
    Image3->hide();
    Timer1->setEnabled(true);
}

void TForm2::Form2Close()
{
    Timer1->setEnabled(false);
}

void TForm2::Timer1Timer()
{
    auto stepRight = [](int left) { return left + (left < ElectronFastFrom ? 1 : 2); };
    Image1->setLeft(stepRight(Image1->Left()));
    Image4->setLeft(stepRight(Image4->Left()));
    Image5->setLeft(Image5->Left() - (Image5->Left() > HoleFastFrom ? 1 : 2));

    if (Image1->Left() > LiftAt && Image1->Left() - Image4->Left() < Separation)
        Image1->setLeft(Image1->Left() + 1);
    if (Image1->Left() > WrapAfter)
        Image1->setLeft(WrapTo);
    if (Image1->Left() == LiftAt)
        Image4->setLeft(LiftTo);

    PlaceDetailCarriers();

    if (Image1->Left() >= CreationFirst && Image1->Left() <= CreationLast) {
        Image4->move(NewElectronCreated);
        Image5->move(HoleCreated);
    }
    Image3->setVisible(Image1->Left() >= ArrowFirst && Image1->Left() <= ArrowLast);
}

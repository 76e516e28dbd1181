// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

class TForm2;

// Presents the detail window to screen readers, with Czech names and
// descriptions.
void describeForAccessibility(TForm2& form);

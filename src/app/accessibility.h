// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

class TForm1;
class TForm2;

// Names and descriptions for screen readers, in Czech.
void describeForAccessibility(TForm1& form);
void describeForAccessibility(TForm2& form);

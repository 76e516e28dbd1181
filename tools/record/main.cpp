// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-record: writes an animated GIF, or a WebM or MP4 video, of a
// Velunor scene, painted by the program's own code on Qt's offscreen
// platform, so it needs no display.
//
//   velunor-record --voltage 0|3|6|9 [--seconds S] [--exact-length] [--labels] [--no-controls]
//                  [--frame W:H] [--scale K] [--lang L] [--force-name] OUTPUT
//   velunor-record --detail [--labels] [--hold-impact S] [--frame W:H] [--scale K] [--lang L]
//                  [--force-name] OUTPUT
//
// OUTPUT's ending (.gif, .webm, .mp4) chooses what is written. The read-out,
// the titles and, with --labels, the labels, the legend and the caption are
// in Czech, whatever the locale, unless --lang chooses cs, en, sk, de or uk.
//
// The main window: one frame after each 150 ms tick, 15/100 s each, in whole
// cycles of its scene from the first state the scene comes back to, as near
// S seconds as they come, so that the recording loops without a seam (one
// line on standard error says so where that is not S seconds); with
// --exact-length, the scene right after the scroll bar is set to the voltage
// and round(S / 0.15) frames in all. With --labels, with the band diagram's
// labels, and the legend and the caption in a strip below the picture (816 x
// 612); with --no-controls, without the control panel. The detail window at
// 9 V: one cycle of 110 ticks of 50 ms (5/100 s each), from the tick in which
// the primary electron comes in at the left; with --labels, above the main
// window's strip with the close-up's caption; with --hold-impact, the frames
// with the red arrow shown S seconds together. --frame centres the picture
// on a frame of that shape.
//
// Exits 0 when the file is written; 2 with one line on standard error for a
// bad command line (an OUTPUT ending in none of .gif, .webm and .mp4
// without --force-name among them, a video where FFmpeg's libraries were not
// built in) or an output file that cannot be written (one that exists and is
// no regular file, a missing folder; nothing is written then); 1 with one
// line if writing fails later, a full disk say. The file is written to a
// file without a name beside OUTPUT (a hidden one where the file system has
// no such files) and given that name once it is complete and on the disk:
// until then, and on any failure, an earlier OUTPUT stays as it was, and no
// part of it is left behind. SIGINT, SIGTERM and SIGHUP end it only once it
// has removed what it wrote (see recorder.h and output_file.h).
#include "record/output_file.h"
#include "record/recorder.h"

int main(int argc, char** argv)
{
    return velunor::record::runRecorder(argc, argv, velunor::record::systemCalls());
}

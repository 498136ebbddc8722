// The scan page's commands on scan files.
#ifndef SCAN3D_SCANPAGE_H
#define SCAN3D_SCANPAGE_H

#include <string>

class TF1;

// The point-cloud conversion of the page's "PTS 변환" and the program menu's "스캔파일 PTS  -> PN2":
// a project and an alignment first, then the chosen file converted beside itself behind the wait
// panel, Esc or Space asking to stop; the result told.
void btnPTS2PN2Click(TF1 &f);
// The conversion with the keyboard hook set: 1 written, 0 not (failed or stopped); the four
// phase times appended to the fourth status-bar panel.
int ConvertPTSToPN2(TF1 &f, const std::string &ptsPath);

#endif

// The standard-section page's drawing and chosen section as the section view's pages see them.
#ifndef SURVEY_STDPAGE_H
#define SURVEY_STDPAGE_H

class TF1;

// The page's drawing made again after a design change: its section looked up again (by station in
// the table, by name among the registered sections) and drawn as 선택 or 계산 drew it, with 계산's
// limits; the page emptied, its section label blank, when the design gives it none any more.
void RedrawStdView(TF1& f1);
// The page holds no section (another project, another window); with f1, its labels say so too.
void ForgetStdPage(TF1* f1);

#endif

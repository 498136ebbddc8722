// The main window's side of the section database items: the current outline
// written as an item, a stock item shown in the outline grids, and the
// catalogue's pictures drawn from the items themselves.
#ifndef SECTIONS_SECTION_FILES_H
#define SECTIONS_SECTION_FILES_H

#include "TSeg.h"

#include <QPixmap>

#include <string>

class TF1;

// The section page's outline lists written to `path` as they are; 1 written, 0 not.
int WriteSectDB(TF1 &f1, const std::string &path);
// The stock item of that name (SECTDB in the program folder) shown in GridL
// and GridR; the current lists are left alone. A missing, foreign or damaged
// item is told ("주의") and leaves the grids as they were. True when shown.
bool ReadSectDB(TF1 &f1, const std::string &itemName);
// A picture of the two halves fitted into a square of `size` pixels.
QPixmap SectionPicture(const TSegList &left, const TSegList &right, int size);

inline constexpr const char *SectDbAdvice = "실제 현장 제원과 다를 수 있으니 현장 제원에 맞게 변경 사용하세요!";
inline constexpr const char *SectImportFailed = "단면 파일 가져오기를 실패했습니다.";

#endif

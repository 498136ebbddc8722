// Export of the open project as an exchange set (descriptor and component
// files beside it) and import of a project from such a set or from component
// files picked one by one.
#ifndef SHELL_EXCHANGECOMMANDS_H
#define SHELL_EXCHANGECOMMANDS_H

#include <string>

class TF1;

// Writes the descriptor and every component whose path is not empty, then
// shows one summary line per file; 1 after the summary, 0 after a failure
// message ("파일 내보내기 실패").
int ExportProjectFiles(TF1& f1, const std::string& descriptor, const std::string& rod, const std::string& sec,
                       const std::string& sel, const std::string& ele, const std::string& off,
                       const std::string& location, const std::string& ipt, int onBoardVersion);

// The reduced alignment files of the older on-board versions (no concentric
// elements, records at 4 or 3 decimals); false when nothing was written.
bool WriteLinearV21Dec4(TF1& f1, const std::string& path);
bool WriteLinearV21Dec3(TF1& f1, const std::string& path);

// Reads each named file that exists into the project; a component whose file
// is refused keeps that part of the project as it was, after its message.
// `ipType`: 0 clothoid, 1 cubic parabola, 2 subway.
void ImportProjectFiles(TF1& f1, const std::string& project, const std::string& rod, const std::string& sec,
                        const std::string& sel, const std::string& ele, const std::string& off,
                        const std::string& ip, const std::string& vip, int ipType);

#endif

// Reading and writing CAD documents as DXF.
//
// Reading goes through dxflib; the kind of a file is told by its content, not by
// its name ("Init.dll" and the print templates are DXF files): an ASCII DXF is
// read, a DWG (or binary DXF) is refused with a message, a missing file leaves
// no drawing.  Texts come out as UTF-8: CP949 when the drawing says ANSI_949,
// and also whenever a text is not valid UTF-8 (older drawings often say
// ANSI_1252 and hold CP949 all the same); "\U+XXXX" escapes are decoded.
//
// Writing is our own: an R2000 (AC1015) file with $DWGCODEPAGE ANSI_949, CP949
// strings (a character CP949 lacks as "\U+XXXX"), true colours as group 420,
// control characters removed from every string, numbers in the C locale.
// Nothing here throws: results and messages are returned.
#pragma once

#include "CadDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class CadLoadStatus {
    Loaded,   // `document` holds the drawing
    Missing,  // no file of that name: no drawing
    Refused,  // a DWG or binary DXF: not read
    Failed,   // not a drawing, or the reader failed
};

struct CadLoadResult {
    CadLoadStatus status = CadLoadStatus::Failed;
    std::optional<CadDocument> document;
    std::string message;  // empty when loaded

    bool Ok() const { return status == CadLoadStatus::Loaded; }
};

// What the first bytes of a file say it is.
enum class CadFileKind { Dxf, BinaryDxf, Dwg, Unknown };
CadFileKind SniffCadFile(std::string_view head);

CadLoadResult LoadCadFile(const std::string &path);
// Reads DXF text held in memory (the same rules as a file).
CadLoadResult ReadDxfText(const std::string &text);

struct DxfWriteOptions {
    // Entities for which this answers false are not written (the frame keeps
    // its overlay out of files this way).
    std::function<bool(const CadEntity &)> include;
};

// The document as DXF text (bytes: CP949 strings).
std::string DxfToText(const CadDocument &doc, const DxfWriteOptions &options = {});
// Writes the file through a temporary file beside it, so a failed write leaves
// an existing file as it was.  False with `error` set on failure.
bool WriteDxfFile(const CadDocument &doc, const std::string &path, const DxfWriteOptions &options = {},
                  std::string *error = nullptr);

// Removes control characters (below 0x20 and 0x7F) from a UTF-8 text.
std::string CadStripControl(std::string_view text);
// UTF-8 to the bytes of a DXF string: CP949, "\U+XXXX" for what CP949 lacks.
std::string CadEncodeDxfString(std::string_view utf8);
// A DXF string to UTF-8 (see the rules above); `cp949` forces CP949 decoding.
std::string CadDecodeDxfString(std::string_view raw, bool cp949);

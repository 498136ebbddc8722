# Checks the dynamic symbol table of libAlinex.so (-DLIB, -DNM): every operation the program calls
# is exported, and nothing of the library's own is exported but its interface (the classes of the
# shared header, the factory, version and hook functions). Instances of the standard library's
# inline templates may appear: they belong to no one.
execute_process(COMMAND ${NM} -D -C --defined-only ${LIB}
  OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(classes "TRoad|TStationIndex|CXSlopeSeg|TH[A-Za-z]+|TV[A-Za-z]+")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" sym "${line}")
  if(sym STREQUAL "")
    continue()
  endif()
  list(APPEND names "${sym}")
  if(sym MATCHES "^(CreateTRoad|DeleteTRoad|AlinexVersion|AlinexSetFailureHook|SetAlinexMessageHandler|KindCode)\\("
     OR sym MATCHES "^(${classes})::"
     OR sym MATCHES "^(typeinfo|typeinfo name|vtable) for (${classes})$"
     OR sym MATCHES "^(std|__gnu_cxx)::")
    continue()
  endif()
  message(FATAL_ERROR "libAlinex.so exports what is not its interface: ${sym}")
endforeach()

set(wanted
  "CreateTRoad()" "DeleteTRoad(TRoad*)" "AlinexVersion()" "SetAlinexMessageHandler(" "KindCode(char const*)"
  "TRoad::TRoad()" "TRoad::~TRoad()" "TRoad::ClearN()" "TRoad::ClearVN()" "TRoad::ClearTmpPolyVtx()"
  "TRoad::ClearTmpStaPnt()" "TRoad::ClearCSArcList()" "TRoad::AddCSArcList(char const*)"
  "TRoad::GetCSArcList(int, char*)" "TRoad::CalcLength()" "TRoad::CalcStaList()"
  "TRoad::CalcStaCoord(double, double&, double&, double&, int&)"
  "TRoad::CalcStaCoord(double, double, double&, double&, double&, double&, double&, double&)"
  "TRoad::CalcStation(double, double, double&, int&)" "TRoad::CalcElev(double)" "TRoad::SetOut("
  "TRoad::CalcVStation(" "TRoad::CalcHSta(" "TRoad::ReadLinear(char const*)" "TRoad::ReadElevation(char const*)"
  "TRoad::WriteLinear(char const*)" "TRoad::WriteElevation(char const*)" "TRoad::GetVSegType(double)"
  "TRoad::AddLine(" "TRoad::AddCircle(" "TRoad::AddClothoid(" "TRoad::AddCubic(" "TRoad::AddClothoidPart("
  "TRoad::AddSine(" "TRoad::AddSubwayClothoid(" "TRoad::AddCubicCS(" "TRoad::AddClothoidCS("
  "TRoad::AddLineCS(" "TRoad::AddCircleCS(" "TRoad::AddLineV(" "TRoad::AddCurveV("
  "TRoad::GetVtxH(double)" "TRoad::GetVtxH(double, double, double)" "TRoad::GetVtxV(double)"
  "TRoad::GetStaPnt(double)" "TRoad::GetSegIndex(double)" "TRoad::GetLength(double)" "TRoad::ReadBVF("
  "THSegment::CalcStaCoord(double, double&, double&, double&)" "THSegment::PrintIt(" "THSegment::GetIOStaMult()"
  "typeinfo for THSegment" "typeinfo for THClothoidCS" "vtable for THSubwayClothoid" "typeinfo for TVCurve"
  "TVCurve::CalcVCurve(" "TVSegment::ElevationsFinite()" "CXSlopeSeg::CalcHeight(double)"
  "TStationIndex::TStationIndex(TRoad&, double)" "TStationIndex::CalcStation(double, double, double&, int&)")
foreach(want IN LISTS wanted)
  set(found FALSE)
  foreach(sym IN LISTS names)
    string(FIND "${sym}" "${want}" at)
    if(at EQUAL 0)
      set(found TRUE)
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "libAlinex.so does not export ${want}")
  endif()
endforeach()
list(LENGTH names count)
message(STATUS "libAlinex.so exports ${count} symbols, all of its interface")

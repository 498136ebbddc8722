// The measured-data page of the survey pager: the measured-point grid, its
// hidden twin for the second section, and the registered stations.
#include "Fm1.h"

#include "PageBuild.h"

#include <QVBoxLayout>

using namespace PageBuild;

void TF1::BuildMeasuredPages()
{
    auto* l = new QVBoxLayout(pSurvData);
    // Both measured-point grids share one column layout; the hidden columns hold the record.
    auto measuredGrid = [this](const char* name) {
        return Grid(pSurvData, name, 30,
                    {"No", "  여굴량", " 스테이션 차", " 좌우거리", "  지반고", "5_TargetSta;", "6_err_no;", "7_sd;",
                     "8_hzrad;", "9_vrad;", "X [N]", "Y [E]", "12_z;", "13_sta;", "14_diff_sta;", "15_rtoff;",
                     "16_elev;", "17_eoff;", "18_coff;", "19_pie;", "20_pie_dist;", "21_onx;", "22_ony;",
                     "23_rdoff;", "24_sect_x;", "25_sect_y;", "26_bt_elev;", "27_PH;", "28_PR;", "29_Which;"});
    };
    DataGrid = measuredGrid("DataGrid");
    Label144 = Label(pSurvData, "Label144", "측점선택");
    GridRegSta = Grid(pSurvData, "GridRegSta", 4, {"등록 스테이션", "종류", "", ""});
    cbMouseRD = Check(pSurvData, "cbMouseRD", "여굴량 마우스 수정");
    l->addWidget(Label144);
    l->addWidget(GridRegSta);
    l->addWidget(DataGrid, 1);
    l->addWidget(cbMouseRD);
    // Same columns as DataGrid; never shown.
    DataGrid2nd = measuredGrid("DataGrid2nd");
    DataGrid2nd->SetVisible(false);
}

// Station dialog "스테이션 선택": before a RAW or NEZ coordinate file is loaded it asks at which
// station and for which layer the points were measured, and builds the measuring target there.
// "적 용" closes it only once a target is built, so an OK result always carries one in Sel2Meas.
#ifndef MEASURED_FRAWNEZ_H
#define MEASURED_FRAWNEZ_H

#include "Containers.h"
#include "Controls.h"
#include "Dialogs.h"
#include "FmDrawOpt.h"
#include "Records.h"

#include <string>

class TF1;

class TFRawNEZ : public TForm {
public:
    explicit TFRawNEZ(TF1& owner);

    TGroupBox* gbSta;              // "스테이션"
    TEdit* edMeasSta;              // the station, "0.000"
    TButton* AdvGlassButton23;     // applies the station
    TComboBox* cbStaList;          // stations to pick
    TButton* btnStaList;           // "...": builds the station list
    TGroupBox* gbSect;             // "단면"
    TLabel* lblMeasSectName;       // section name of the built target
    TRadioButton *cbMES_E, *cbMES_S, *cbMES_L;  // layer 0, 1 (at start), 2
    TButton* AdvGlowButton1;       // "적 용"
    TButton* AdvGlowButton2;       // "취 소"

    // The target of the chosen station and layer; valid once SetMeasure gave 1.
    TSel2Meas Sel2Meas;

    // 0 excavation when cbMES_E is selected, 2 lining for cbMES_L, else 1 shotcrete.
    int Layer() const;
    // Builds Sel2Meas for the station in edMeasSta and the layer: 1 built (lblMeasSectName shows
    // its section); 0 for an empty station, or after the message of a code below 0.
    int SetMeasure();

    // cbStaList: the alignment's stations from start to end (the chain multiples, the interval
    // steps, the element ends), with onlySectioned those the section-per-station table covers.
    // "선형이 없습니다." without an alignment; "계산 간격이 너무 작습니다..." for 0 < interval < 0.001.
    void FillStaList(int chain, bool onlySectioned, double start, double end, double interval);
    // At creation: the list over the whole alignment with the SETSTALIST settings; nothing (and
    // no message) without an alignment.
    void InitStaList();
    // "...": the list's parameters asked with TFStaLst, starting at the alignment's ends; a value
    // that is no number empties the list without a message. Failure: "Error - A001".
    void btnStaListClick();

    // Handlers; building the target (SetMeasure) shows no failure but its messages.
    void edMeasStaKeyDown(int key);  // Enter (13)
    void edMeasStaExit();
    void AdvGlassButton23Click();
    void cbStaListChange();
    void cbMES_EClick();             // any of the three layer buttons
    void AdvGlowButton1Click();      // OK once a target is built
    void AdvGlowButton2Click();      // Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TF1& owner_;
    std::string measuredText_;  // the station text SetMeasure last ran for
};

#endif

// Recomputing rows of DataGrid on the measured-data page.
#ifndef MEASURED_MEASURED_EDIT_H
#define MEASURED_MEASURED_EDIT_H

class TF1;

// Row `row` recomputed from its break distance (column 1) and station difference (column 2): the
// section point at that distance from the outline at the row's position, its world coordinates
// at the row's station, written back; the foot point stays. 1 recomputed; 0 when a needed cell is
// empty, the point cannot be placed (after "[재계산]이 필요합니다." for a row without a piece,
// "여굴량 단면조각이 없습니다." when no piece takes it) or has no world position; -1, nothing
// written, when the point or its station is not finite (finite cells whose sum overflows). A piece
// index or position that is no number throws EConvertError.
int RecalcDataGridRow(TF1 &f1, int row);

// After the question, every row re-reduced from its N, E, Z as a reduced row; the first point
// that cannot be reduced ends it silently, the rows before it done. A cell that is no number
// throws EConvertError.
void RecalcDataGrid(TF1 &f1);

#endif

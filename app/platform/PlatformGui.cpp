// placeholder translation unit; removed once the GUI sources exist

// placeholder translation unit; removed once the CAD sources exist

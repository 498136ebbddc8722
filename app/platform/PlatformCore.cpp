// placeholder translation unit; removed once the core sources exist

/*
 * Loads the tuning table: the import helper gets the CSV text, the table's shape and a lambda that
 * copies one record into one PlayerData. Fields are matched by column index, so the order of
 * columns in the table is part of the contract.
 */
#include "session/PlayerSOData.h"

#include "engine/assets/CsvTableImport.h"

bool PlayerSOData::Import() {
  // After 2 header lines, 25 columns give indexes 0 to 24. A column added in the middle shifts
  // each index after it, so change the count and those indexes together.
  return engine::CsvTableImport::Strict(
      csv(), 2, 25, dataList_Players, [](engine::CsvRecordReader& r, PlayerData& d) {
        d.LevelName = r.Text(0);
        d.S1 = r.Int(1, "S1");
        d.S2 = r.Int(2, "S2");
        d.S3 = r.Int(3, "S3");
        d.S4 = r.Int(4, "S4");
        d.S5 = r.Int(5, "S5");
        d.YunTanIncreaseValue = r.Int(6, "YunTanIncreaseValue");
        d.YunTanDescentRate = r.Float(7, "YunTanDescentRate");
        d.YunTanChangTime = r.Float(8, "YunTanChangTime");
        // The cell holds a name, looked up in kRefreshTypeNames; keep that array in the enum's
        // order, as 馒头 is entry 5 and has value 5.
        d.ERefresh = r.Member<refresh_type>(9, "ERefresh", kRefreshTypeNames);
        d.XiaoCaiTime = r.Float(10, "XiaoCaiTime");
        d.CompleteGameValue = r.Int(11, "CompleteGameValue");
        d.CompleteGameTime_PC = r.Float(12, "CompleteGameTime_PC");
        d.CompleteGameTime_SJ = r.Float(13, "CompleteGameTime_SJ");
        d.CompleteTrialNumber = r.Int(14, "CompleteTrialNumber");
        d.qte_1_PC = r.Float(15, "qte_1_PC");
        d.qte_2_PC = r.Float(16, "qte_2_PC");
        d.qte_3_PC = r.Float(17, "qte_3_PC");
        d.qte_4_PC = r.Float(18, "qte_4_PC");
        d.qte_5_PC = r.Float(19, "qte_5_PC");
        d.qte_1_SJ = r.Float(20, "qte_1_SJ");
        d.qte_2_SJ = r.Float(21, "qte_2_SJ");
        d.qte_3_SJ = r.Float(22, "qte_3_SJ");
        d.qte_4_SJ = r.Float(23, "qte_4_SJ");
        d.qte_5_SJ = r.Float(24, "qte_5_SJ");
      });
}

// An independent writer and reader of level list files: the runtime's own binary
// formatter on a List<Map>. The tests compare what it writes and reads with ours.
//   levels-peer write-default FILE   the default table, records added one by one
//   levels-peer write-progress FILE  the default table after some play
//   levels-peer write-empty FILE     an empty list
//   levels-peer read FILE            reads FILE
// Every mode prints the list it wrote or read in the tests' canonical text.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class LevelsPeer
{
    static readonly int[][] FruitSets = {
        new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7}, new[] {3, 4, 5, 6, 7},
        new[] {1, 4, 5, 6, 7}, new[] {1, 2, 3, 6, 7}, new[] {1, 2, 3, 4, 7}, new[] {1, 2, 3, 4, 5},
        new[] {2, 3, 4, 5, 6}, new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7}, new[] {2, 4, 5, 6, 7},
        new[] {2, 4, 5, 6, 7}, new[] {1, 2, 4, 5, 6}, new[] {1, 2, 3, 4, 7}, new[] {1, 2, 3, 4, 5},
        new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7}, new[] {3, 4, 5, 6, 7},
        new[] {1, 2, 3, 5, 7}, new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7},
        new[] {3, 4, 5, 6, 7}, new[] {1, 4, 5, 6, 7}, new[] {1, 2, 3, 6, 7}, new[] {1, 2, 3, 4, 7},
        new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6}, new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7},
        new[] {2, 4, 5, 6, 7}, new[] {2, 4, 5, 6, 7}, new[] {1, 2, 4, 5, 6}, new[] {1, 2, 3, 4, 7},
        new[] {1, 2, 3, 4, 5}, new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7},
        new[] {3, 4, 5, 6, 7}, new[] {1, 2, 3, 5, 7}, new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6},
        new[] {3, 4, 5, 6, 7}, new[] {3, 4, 5, 8, 7}, new[] {1, 4, 5, 6, 7}, new[] {1, 2, 3, 8, 7},
        new[] {1, 2, 3, 4, 7}, new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6}, new[] {2, 3, 4, 5, 8},
        new[] {3, 4, 5, 6, 8}, new[] {2, 4, 5, 6, 7}, new[] {2, 4, 5, 6, 7}, new[] {1, 2, 4, 5, 6},
        new[] {1, 2, 8, 4, 7}, new[] {1, 2, 3, 4, 8}, new[] {1, 2, 8, 4, 5}, new[] {2, 3, 4, 5, 6},
        new[] {3, 4, 5, 6, 7}, new[] {3, 4, 5, 6, 7}, new[] {1, 2, 3, 5, 8}, new[] {1, 2, 8, 4, 5},
        new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7}, new[] {3, 4, 5, 6, 8}, new[] {1, 4, 5, 6, 7},
        new[] {1, 2, 3, 8, 7}, new[] {1, 8, 3, 4, 7}, new[] {1, 2, 3, 4, 5}, new[] {2, 3, 4, 5, 6},
        new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 7}, new[] {2, 4, 5, 6, 7}, new[] {2, 4, 5, 6, 7},
        new[] {1, 2, 8, 5, 6}, new[] {1, 2, 3, 4, 7}, new[] {1, 2, 3, 4, 5}, new[] {1, 2, 3, 4, 5},
        new[] {2, 3, 4, 5, 6}, new[] {3, 4, 5, 6, 8}, new[] {3, 4, 5, 6, 7}, new[] {1, 2, 3, 5, 8},
    };
    static readonly int[] FreezeCounts = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4};

    static int Main(string[] args)
    {
        if (args.Length != 2)
        {
            Console.Error.WriteLine("usage: levels-peer write-default|write-progress|write-empty|read FILE");
            return 2;
        }
        try
        {
            switch (args[0])
            {
            case "write-default": return Write(args[1], DefaultLevels());
            case "write-progress": return Write(args[1], WithProgress(DefaultLevels()));
            case "write-empty": return Write(args[1], new List<Map>());
            case "read": return Read(args[1]);
            }
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e);
            return 1;
        }
        Console.Error.WriteLine("levels-peer: unknown mode " + args[0]);
        return 2;
    }

    static int Write(string path, List<Map> maps)
    {
        using (var file = File.Create(path))
            new BinaryFormatter().Serialize(file, maps);
        Console.Write(Canonical(maps));
        return 0;
    }

    static int Read(string path)
    {
        List<Map> maps;
        using (var file = File.OpenRead(path))
            maps = (List<Map>) new BinaryFormatter().Deserialize(file);
        Console.Write(Canonical(maps));
        return 0;
    }

    static List<Map> DefaultLevels()
    {
        var maps = new List<Map>();
        for (int i = 0; i < 84; i++)
        {
            var map = new Map();
            map.Level = i + 1;
            map.LimitTime = i + i + 61;
            map.Fruits = (int[]) FruitSets[i].Clone();
            map.Locked = i != 0;
            if (i <= 20)
            {
                map.TargetScore = 500 + 100 * i;
                map.Freeze = FreezeCounts[i];
                if (i >= 16) { map.Power1 = 1; map.Power2 = 3; }
            }
            else
            {
                map.TargetScore = 2500 + 100 * i - 2000;
                map.Freeze = 5;
                map.Power1 = 1;
                map.Power2 = 3;
            }
            maps.Add(map);
        }
        return maps;
    }

    static List<Map> WithProgress(List<Map> maps)
    {
        for (int i = 0; i < 12; i++)
        {
            maps[i].Stars = 1 + i % 3;
            maps[i].HightScore = maps[i].TargetScore + 11 * i;
            maps[i + 1].Locked = false;
        }
        maps[40].LimitTime = 12.375f;
        maps[41].Freeze = -1;
        maps[83].HightScore = int.MaxValue;
        maps[83].TargetScore = int.MinValue;
        return maps;
    }

    static string Canonical(List<Map> maps)
    {
        var distinct = new HashSet<int[]>();
        foreach (var map in maps)
            distinct.Add(map.Fruits);
        var text = new StringBuilder();
        text.Append("count=").Append(maps.Count).Append(" distinctFruits=").Append(distinct.Count).Append('\n');
        foreach (var map in maps)
        {
            int bits = BitConverter.ToInt32(BitConverter.GetBytes(map.LimitTime), 0);
            text.AppendFormat(CultureInfo.InvariantCulture,
                "Level={0} TargetScore={1} LimitTime={2:x8} Fruits={3} Freeze={4} Power1={5} Power2={6} " +
                "Power3={7} Stars={8} Locked={9} HightScore={10}\n",
                map.Level, map.TargetScore, bits, string.Join(",", map.Fruits), map.Freeze, map.Power1,
                map.Power2, map.Power3, map.Stars, map.Locked ? 1 : 0, map.HightScore);
        }
        return text.ToString();
    }
}

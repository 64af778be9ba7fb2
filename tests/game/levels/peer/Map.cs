// The level record as the runtime's formatter sees it. Built into its own
// library, OrchardGame.dll, whose name the level list file carries.
using System;

[Serializable]
public class Map
{
    public int Level;
    public int TargetScore;
    public float LimitTime;
    public int[] Fruits = new int[5];
    public int Freeze;
    public int Power1;
    public int Power2;
    public int Power3;
    public int Stars;
    public bool Locked;
    public int HightScore;
}

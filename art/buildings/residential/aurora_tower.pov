// The tallest home on the island: floors that turn as they rise, in the colours of the northern lights.
Square(3, Cobble * 1.1)
union {
  FlatHouse(2.1, .5, 2.1, Plaster(Trim), Grass)
  Panes(.5, .08, .75, .34, 3, 1, Navy)
  Panes(1.7, .08, .55, .34, 2, 1, Navy)
  Door(1.15, Plum)
  Awning(.95, 1.35, .52, Plum)
  union { Panes(1.05, .08, 1.8, .34, 7, 1, Navy) OnLeft(2.1) }
  Tree(<.2, .52, 1.88>, .55, Pink)
  Tree(<1.88, .52, .2>, .55, Leaf)
  Bush(<.15, .52, .15>, .09, Leaf)
  Put(.65, .65, 0)
}
#declare Floors = 10;
#for (Floor, 0, Floors - 1)
  #declare Up = Floor / (Floors - 1);
  #declare Half = .7 - .2 * Up * Up;
  #declare Tint = (Up < .5 ? <70, 210, 160> * (1 - Up * 2) + <70, 170, 226> * Up * 2 : <70, 170, 226> * (2 - Up * 2) + <186, 130, 226> * (Up * 2 - 1));
  union {
    box { <-Half, 0, -Half>, <Half, .36, Half> Glazing(Tint) }
    superellipsoid { <.2, .2> scale <Half + .1, Half + .1, .035> rotate x * 90 translate y * .345 Paint(Trim) }
    #for (Turn, 0, 270, 90)
      union {
        #for (I, -2.5, 2) Drum(<I * Half / 2.5, 0, -Half>, .013, .34, Trim) #end
        #if (rand(Random) < .6)
          box {
            <0, .02, -Half - .003>, <Half / 2.5, .32, -Half + .002> translate x * (int(rand(Random) * 4) - 2.5) * Half / 2.5
            Glow(Lamplight)
          }
        #end
        Bush(<Between(-.4, .4), .37, -Half - .04>, .05, Leaf)
        rotate y * Turn
      }
    #end
    rotate y * Floor * 9 translate <1.72, .52 + Floor * .36, 1.72>
  }
#end
Drum(<1.72, 4.1, 1.72>, .36, .14, Trim)
Dome(<1.72, 4.26, 1.72>, .32, .3, <196, 150, 232>)
Taper(<1.72, 4.5, 1.72>, .03, .008, .45, Trim)
object { Star(Gold) scale .24 rotate y * 45 translate <1.72, 5, 1.72> }
Pool(.12, .9, .5, 2.3)
#for (Z, 1.2, 2.1, .4) Jets(<.31, .03, Z>, .09, .16, 0, 4) #end
Fir(<.3, 0, 2.68>, .8)
RoseBush(<.3, 0, .3>, .13, Pink)
object { Car(Trim) Put(2.5, .28, 0) }
Bed(.7, .15, 1.45, .42, Plum)
Person(<1.75, 0, .35>, Teal)
